// The game starts a recording by restarting the scene mid-run (F9) and the simulator replays it
// from a fresh start: the two must step physics on the same frames, or input read in a frame
// lands in a different physics step and the replayed run drifts from the recorded one.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/replay/input_recorder.h"
#include "engine/replay/input_script.h"

namespace {

using eng::Input;

// Reads the stick each frame and moves in physics steps, as the hero does.
class Runner : public eng::Component {
    LP_COMPONENT(Runner, eng::Component)
  public:
    void onFrame() override { stick = Input::get().axis("Horizontal"); }
    void onPhysicsStep() override {
        x += stick * 9 * eng::runtime().clock().dt();
        if (Input::get().held("Jump")) ++airSteps;
    }
    float stick = 0;
    double x = 0;
    int airSteps = 0;
};

std::vector<Runner*> g_runners;

void buildScene(eng::Runtime& rt) {
    rt.registerScene(
        "Play", [](eng::Runtime& r) { g_runners.push_back(r.create("Runner")->add<Runner>()); });
}

void player(Input& in, int f) {
    if (f == 0) in.setAxis("Horizontal", 1, eng::InputSource::Keyboard);
    if (f == 7) in.setButton("Jump", true, eng::InputSource::Keyboard);
    if (f == 11) in.setButton("Jump", false, eng::InputSource::Keyboard);
    if (f == 13) in.setAxis("Horizontal", -0.5f, eng::InputSource::Keyboard);
    if (f == 29) in.setAxis("Horizontal", 0, eng::InputSource::Keyboard);
}

constexpr int kFrames = 40;
constexpr float kDt = 1 / 60.f;

TEST(RecordedScene, RecordingStartedMidRunReplaysStepForStep) {
    std::vector<std::pair<double, int>> recorded, replayed;
    std::string text;
    {
        // The game: played a while at uneven frame times, then F9 restarts the scene and the
        // recording starts with the new scene's first frame.
        Input::get().reset();
        eng::Runtime rt;
        buildScene(rt);
        ASSERT_TRUE(rt.loadSceneNow("Play"));
        for (int i = 0; i < 7; ++i) {
            Input::get().beginFrame();
            rt.frame(0.013f);
        }
        Input::get().beginFrame();
        rt.loadScene("Play");
        rt.frame(0.013f);
        eng::InputRecorder recorder;
        for (int f = 0; f < kFrames; ++f) {
            player(Input::get(), f);
            Input::get().beginFrame();
            recorder.capture(Input::get(), f);
            rt.frame(kDt);
            recorded.emplace_back(g_runners.back()->x, g_runners.back()->airSteps);
        }
        text = recorder.text(1, kDt);
    }
    {
        // The simulator: a fresh runtime, the scene loaded, the file applied frame by frame.
        Input::get().reset();
        eng::Runtime rt;
        buildScene(rt);
        ASSERT_TRUE(rt.loadSceneNow("Play"));
        std::string error;
        std::optional<eng::InputScript> script = eng::InputScript::parse(text, &error);
        ASSERT_TRUE(script) << error;
        for (int f = 0; f < kFrames; ++f) {
            script->apply(f, nullptr);
            Input::get().beginFrame();
            rt.frame(kDt);
            replayed.emplace_back(g_runners.back()->x, g_runners.back()->airSteps);
        }
    }
    Input::get().reset();
    g_runners.clear();
    ASSERT_EQ(recorded.size(), replayed.size());
    for (size_t f = 0; f < recorded.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        EXPECT_EQ(recorded[f], replayed[f]);
    }
}

}  // namespace

// A recording is only worth keeping if playing it back gives the game the same input, frame by
// frame: each case drives eng::Input the way the back ends do, records it, replays the saved
// text through InputScript and compares what the game would read on every frame.

#include "engine/replay/input_recorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/replay/input_script.h"

namespace {

using eng::Input;
namespace Src = eng::InputSource;

// What the game reads from the input in one frame.
struct FrameView {
    float axis = 0;
    std::vector<bool> buttons;  // held, pressed, released for each of kButtons
    std::vector<eng::Touch> touches;
};

const char* const kButtons[] = {"Jump", "Fire1", "Back"};

FrameView view(const Input& in) {
    FrameView v;
    v.axis = in.axis("Horizontal");
    for (const char* b : kButtons) {
        v.buttons.push_back(in.held(b));
        v.buttons.push_back(in.pressed(b));
        v.buttons.push_back(in.released(b));
    }
    v.touches = in.touches();
    return v;
}

void expectSame(const FrameView& a, const FrameView& b, int frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_EQ(a.axis, b.axis);
    EXPECT_EQ(a.buttons, b.buttons) << "held/pressed/released of Jump, Fire1, Back";
    ASSERT_EQ(a.touches.size(), b.touches.size());
    for (size_t i = 0; i < a.touches.size(); ++i) {
        EXPECT_EQ(a.touches[i].id, b.touches[i].id);
        EXPECT_EQ(a.touches[i].phase, b.touches[i].phase);
        EXPECT_EQ(a.touches[i].position, b.touches[i].position);
        EXPECT_EQ(a.touches[i].delta, b.touches[i].delta);
    }
}

// What a player did before frame f's input was settled.
using Play = std::function<void(Input&, int frame)>;

struct Case {
    const char* name;
    int frames;
    Play play;
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

const Case kCases[] = {
    {"RunJumpAndShootFromTheKeyboard", 60,
     [](Input& in, int f) {
         if (f == 2) in.setAxis("Horizontal", 1, Src::Keyboard);
         if (f == 10) in.setButton("Jump", true, Src::Keyboard);
         if (f == 14) in.setButton("Jump", false, Src::Keyboard);
         if (f == 20) in.setButton("Fire1", true, Src::Keyboard);
         if (f == 21) in.setButton("Fire1", false, Src::Keyboard);
         if (f == 30) in.setAxis("Horizontal", -1, Src::Keyboard);
         if (f == 40) in.setAxis("Horizontal", 0, Src::Keyboard);
         if (f == 50) in.setButton("Back", true, Src::Keyboard);
         if (f == 51) in.setButton("Back", false, Src::Keyboard);
     }},
    // A stick is analog: every value it reports must come back exactly, or the hero's speed
    // differs and the run drifts from the recording.
    {"AnalogStickValuesComeBackExactly", 40,
     [](Input& in, int f) {
         if (f >= 1 && f < 30) in.setAxis("Horizontal", 0.0123456789f * f - 0.1f, Src::Gamepad);
         if (f == 30) in.setAxis("Horizontal", 0, Src::Gamepad);
     }},
    // Two sources merge: the recording holds the merged value, not either source's.
    {"OverlappingSourcesMerge", 40,
     [](Input& in, int f) {
         if (f == 1) in.setAxis("Horizontal", 0.4f, Src::VirtualControls);
         if (f == 5) in.setAxis("Horizontal", -1, Src::Keyboard);
         if (f == 9) in.setAxis("Horizontal", 0, Src::Keyboard);
         if (f == 12) in.setAxis("Horizontal", 0, Src::VirtualControls);
         if (f == 15) in.setButton("Jump", true, Src::Keyboard);
         if (f == 17) in.setButton("Jump", true, Src::VirtualControls);
         if (f == 19) in.setButton("Jump", false, Src::Keyboard);  // still held by the other
         if (f == 25) in.setButton("Jump", false, Src::VirtualControls);
     }},
    // A key tapped faster than a frame: the game sees the press (a jump) and the release in the
    // same frame, and so must the replay.
    {"TapShorterThanAFrame", 20,
     [](Input& in, int f) {
         if (f == 3 || f == 9) {
             in.setButton("Jump", true, Src::Keyboard);
             in.setButton("Jump", false, Src::Keyboard);
         }
         if (f == 12) in.setButton("Fire1", true, Src::Keyboard);
         if (f == 15) {  // let go and press again between two frames
             in.setButton("Fire1", false, Src::Keyboard);
             in.setButton("Fire1", true, Src::Keyboard);
         }
         if (f == 17) in.setButton("Fire1", false, Src::Keyboard);
     }},
    // Fingers on the screen: a drag, a second finger meanwhile, a tap between two frames, and
    // the mouse (touch -1) at fractional window positions.
    {"TouchesAndTheMouse", 40,
     [](Input& in, int f) {
         using P = eng::Touch::Phase;
         if (f == 1) in.touch(0, P::Began, {100, 600});
         if (f > 1 && f < 10) in.touch(0, P::Moved, {100.f + 13.37f * f, 600.f - 0.5f * f});
         if (f == 12) in.touch(0, P::Ended, {230.25f, 590});
         if (f == 4) in.touch(1, P::Began, {1700, 650});
         if (f == 8) in.touch(1, P::Ended, {1700, 650});
         if (f == 20) {
             in.touch(2, P::Began, {900, 300});
             in.touch(2, P::Ended, {900, 300});
         }
         if (f == 25) in.touch(-1, P::Began, {640.333f, 360.666f});
         if (f == 27) in.touch(-1, P::Moved, {650.125f, 370.875f});
         if (f == 30) in.touch(-1, P::Ended, {650.125f, 370.875f});
     }},
};

class RecorderRoundTrip : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override { Input::get().reset(); }
    void TearDown() override { Input::get().reset(); }
};

TEST_P(RecorderRoundTrip, ReplayGivesTheGameTheSameInputEveryFrame) {
    const Case& c = GetParam();
    Input& in = Input::get();
    eng::InputRecorder recorder;
    std::vector<FrameView> played;
    for (int f = 0; f < c.frames; ++f) {
        c.play(in, f);
        in.beginFrame();
        played.push_back(view(in));
        recorder.capture(in, f);
    }

    // Through the saved file, header included, as the simulator reads it.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("leapling-recorder-" + std::to_string(getpid()) + "-" + c.name + ".replay");
    ASSERT_TRUE(recorder.save(file.string(), 1, 1 / 60.f));
    std::string error;
    std::optional<eng::InputScript> script = eng::InputScript::load(file.string(), &error);
    std::filesystem::remove(file);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->events().size(), recorder.script().events().size());

    in.reset();
    for (int f = 0; f < c.frames; ++f) {
        script->apply(f, nullptr);
        in.beginFrame();
        expectSame(played[f], view(in), f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RecorderRoundTrip, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InputRecorder, HeaderSaysHowToReplayAndNothingIsWrittenForAnIdleRun) {
    Input::get().reset();
    eng::InputRecorder recorder;
    for (int f = 0; f < 30; ++f) {
        Input::get().beginFrame();
        recorder.capture(Input::get(), f);
    }
    EXPECT_TRUE(recorder.script().events().empty());
    EXPECT_EQ(
        recorder.text(7, 0.0166667f),
        "# recorded by leapling; replay: leapling-sim --seed 7 --dt 0.0166667 --input FILE\n");
}

}  // namespace

// The path tweens of ten moving hazards on level 1-4 (its saw, heads and moving platform, and
// six more saws on tracks of their own) against a whole frame of that level. The counter
// "ratio" is the movers' cost over the frame's; the goal is under 0.1.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/levels/map_builder.h"
#include "engine/levels/recipe.h"
#include "engine/tween/path_mover.h"
#include "game/app/game_boot.h"

namespace {

constexpr float kHazardStep = 1.f / 60.f;
constexpr int kMovers = 10;

struct HazardLevel {
    eng::Runtime rt;
    std::vector<eng::PathMover*> movers;
    bool ok = false;
    HazardLevel() {
        game::BootOptions boot;
        boot.prefsPath = ":memory:";
        game::bootGame(rt, boot);
        auto built = eng::MapBuilder::loadFile(
            eng::MapBuilder::contentResources().root() / "Prefabs/GameManager_1_4.tmj", nullptr);
        if (!built) return;
        eng::SceneObject* saw = eng::Recipes::prototype("Saw");
        for (int i = 0; rt.findComponents<eng::PathMover>().size() < size_t(kMovers) && saw; ++i) {
            eng::SceneObject* s = rt.instantiate(*saw, eng::Vec2{20.f + 8 * i, 12});
            s->get<eng::PathMover>()->setPoints(
                {{20.f + 8 * i, 12}, {24.f + 8 * i, 12}, {24.f + 8 * i, 14}});
        }
        rt.run(60, kHazardStep);
        movers = rt.findComponents<eng::PathMover>();
        ok = movers.size() == size_t(kMovers);
    }
    void frame() {
        eng::Input::get().beginFrame();
        rt.frame(kHazardStep);
    }
    void stepMovers() {
        for (eng::PathMover* m : movers) m->step(kHazardStep);
    }
};

void BM_HazardPathsOverLevelFrame(benchmark::State& state) {
    HazardLevel level;
    if (!level.ok) {
        state.SkipWithError("level 1-4 with ten path movers did not build");
        return;
    }
    using clock = std::chrono::steady_clock;
    double frameNs = 0, moversNs = 0;
    for (auto _ : state) {
        auto a = clock::now();
        level.frame();
        auto b = clock::now();
        level.stepMovers();
        auto c = clock::now();
        frameNs += std::chrono::duration<double, std::nano>(b - a).count();
        moversNs += std::chrono::duration<double, std::nano>(c - b).count();
    }
    state.counters["ratio"] = frameNs > 0 ? moversNs / frameNs : 0;
}
BENCHMARK(BM_HazardPathsOverLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// Ten bats chasing the hero on the largest level, re-planning their paths at their own rate,
// against the same level without them. The counter "added" is the bats' share of a frame
// (their frame over the bare frame, minus 1); the goal is under 0.2. "worst" is the slowest
// frame with bats over the bare frame's average (all ten re-plan in the same frame).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/levels/map_builder.h"
#include "engine/levels/recipe.h"
#include "engine/pathfinding/path_follower.h"
#include "engine/pathfinding/path_grid.h"
#include "game/app/game_boot.h"
#include "game/enemies/BatEnemy.h"

namespace {

constexpr int kBats = 10;
constexpr int kFrames = 600;  // 10 s of play: 20 re-plans per bat at 0.5 s
constexpr float kDt = 1.f / 60.f;

// The level number of the largest level file (by size), 0 when there is none.
int largestLevel() {
    namespace fs = std::filesystem;
    const std::regex name("GameManager_(\\d)_(\\d)");
    int best = 0;
    uintmax_t bestSize = 0;
    std::error_code ec;
    for (const auto& e :
         fs::directory_iterator(eng::MapBuilder::contentResources().root() / "Prefabs", ec)) {
        std::smatch m;
        const std::string stem = e.path().stem().string();
        if (e.path().extension() != ".tmj" || !std::regex_match(stem, m, name)) continue;
        if (e.file_size() > bestSize) {
            bestSize = e.file_size();
            best = (std::stoi(m[1]) - 1) * 4 + std::stoi(m[2]);
        }
    }
    return best;
}

using Clock = std::chrono::steady_clock;

// Seconds per frame over `frames` frames, and the slowest one.
std::pair<double, double> playFrames(eng::Runtime& rt, int frames) {
    double total = 0, worst = 0;
    for (int i = 0; i < frames; ++i) {
        auto t0 = Clock::now();
        rt.frame(kDt);
        double s = std::chrono::duration<double>(Clock::now() - t0).count();
        total += s;
        worst = std::max(worst, s);
    }
    return {total / frames, worst};
}

void BM_TenBatsReplanningOnTheLargestLevel(benchmark::State& state) {
    eng::Runtime rt;
    game::BootOptions boot;
    boot.prefsPath = ":memory:";
    game::bootGame(rt, boot);
    const int level = largestLevel();
    if (!level) return state.SkipWithError("no level under assets/Prefabs");
    game::chooseLevel(level);
    if (!rt.loadSceneNow(game::kPlayScene)) return state.SkipWithError("no play scene");
    rt.run(60, kDt);  // the level settles, its grid is scanned
    eng::SceneObject* hero = rt.findWithTag("Player");
    eng::SceneObject* proto = eng::Recipes::prototype("BatEnemy");
    if (!hero || !proto) return state.SkipWithError("no hero or no bat recipe");
    // A level without a grid of its own gets one over its solid shapes, as a level with bats has.
    if (!rt.findComponent<eng::PathGrid>())
        rt.create("PathGrid")->add<eng::PathGrid>()->cellSize = 0.5f;

    double bare = 0, withBats = 0, worst = 0;
    for (auto _ : state) {
        bare = playFrames(rt, kFrames).first;
        // The bats start far from the hero, across the level, and chase it from the start.
        std::vector<eng::SceneObject*> bats;
        eng::Vec2 from = hero->position2() + eng::Vec2{60, 6};
        for (int i = 0; i < kBats; ++i) {
            eng::SceneObject* b =
                rt.instantiate(*proto, from + eng::Vec2{float(i % 5), float(i / 5)});
            bats.push_back(b);
        }
        rt.run(1, kDt);
        for (eng::SceneObject* b : bats) {
            auto* bat = b->get<BatEnemy>();
            bat->isActive = true;
            bat->m_DistanceBeginAttack = 1000;  // woken at once: the chase is what is measured
        }
        rt.run(2, kDt);
        auto [mean, slowest] = playFrames(rt, kFrames);
        withBats = mean;
        worst = slowest;
        int searches = 0, closing = 0;
        for (eng::SceneObject* b : bats) {
            searches += b->get<eng::PathFollower>()->searchCount();
            closing += eng::Vec2::distance(b->position2(), hero->position2()) < 50;
            rt.destroy(b);
        }
        rt.run(1, kDt);
        state.counters["searches"] = searches;
        state.counters["closing_in"] = closing;  // bats that came nearer the hero meanwhile
    }
    state.counters["bare_us"] = bare * 1e6;
    state.counters["bats_us"] = withBats * 1e6;
    state.counters["added"] = withBats / bare - 1;
    state.counters["worst"] = worst / bare;
    state.SetLabel("level " + std::to_string(level) + ", " + std::to_string(kBats) + " bats");
}
BENCHMARK(BM_TenBatsReplanningOnTheLargestLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// Loading the largest level: reading the map and its templates and building every object.
// The goal is under 20 ms. Recipe prototypes are read once per run of the game, so the
// cold case (first level of a run) and the warm case (every later one) are both measured.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/content/map_reader.h"
#include "engine/core/core.h"
#include "engine/levels/map_builder.h"
#include "engine/levels/recipe.h"
#include "game/app/game_boot.h"
#include "tests/bench/bench_goals.h"

namespace {

constexpr double kLoadGoalMs = 20;

// The level with the most objects under assets/Prefabs.
std::string largestLevelMap() {
    namespace fs = std::filesystem;
    std::string best;
    uintmax_t bestSize = 0;
    fs::path dir = eng::MapBuilder::contentResources().root() / "Prefabs";
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (e.path().extension() != ".tmj") continue;
        if (e.file_size() > bestSize) {
            bestSize = e.file_size();
            best = "Prefabs/" + e.path().stem().string();
        }
    }
    return best;
}

void loadLevel(benchmark::State& state, bool cold) {
    eng::Runtime rt;
    game::BootOptions boot;
    boot.prefsPath = ":memory:";
    game::bootGame(rt, boot);  // the physics layers and systems the game has
    std::string name = largestLevelMap();
    if (name.empty()) {
        state.SkipWithError("no level under assets/Prefabs");
        return;
    }
    size_t objects = 0;
    double ms = 0;
    long n = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (cold) eng::Recipes::clear();
        auto map = eng::readMap(eng::MapBuilder::contentResources(), name);
        if (!map) {
            state.SkipWithError(map.error().c_str());
            return;
        }
        auto tree = eng::MapBuilder::build(map.value(), name);
        if (!tree) {
            state.SkipWithError(tree.error().c_str());
            return;
        }
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                  .count();
        ++n;
        objects = 0;
        std::function<void(const eng::SceneObject&)> count = [&](const eng::SceneObject& o) {
            ++objects;
            for (const auto& c : o.children()) count(*c);
        };
        count(*tree.value());
    }
    state.SetLabel(name + ", " + std::to_string(objects) + " objects");
    bench::reportGoal(
        {std::string("level load, largest level, ") + (cold ? "cold" : "warm"), n ? ms / n : 0, 0,
         "ms", kLoadGoalMs,
         name.substr(name.find('/') + 1) + ", " + std::to_string(objects) + " objects"});
}

void BM_LoadLargestLevelCold(benchmark::State& state) {
    loadLevel(state, true);
}
void BM_LoadLargestLevelWarm(benchmark::State& state) {
    loadLevel(state, false);
}
BENCHMARK(BM_LoadLargestLevelCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLargestLevelWarm)->Unit(benchmark::kMillisecond);

}  // namespace

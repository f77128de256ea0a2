// Loading the largest level: read the map with its tilesets and templates, and build every
// object (blueprint copies, fields, tile sprites and colliders). Blueprints are read once per
// run of the game, so they are warm here, as they are from the second level on. The counter
// "ms" is one load; the goal is under 20 ms.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/content/map_reader.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/levels/map_builder.h"

namespace {

std::string largestLevel() {
    namespace fs = std::filesystem;
    std::string best;
    std::uintmax_t size = 0;
    std::error_code ec;
    fs::path dir = eng::MapBuilder::contentResources().root() / "Prefabs";
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".tmj" && e.file_size(ec) > size) {
            size = e.file_size(ec);
            best = "Prefabs/" + e.path().stem().string();
        }
    return best;
}

size_t count(const eng::SceneObject& o) {
    size_t n = 1;
    for (const auto& c : o.children()) n += count(*c);
    return n;
}

void BM_LoadLargestLevel(benchmark::State& state) {
    eng::Log::setEcho(false);
    auto layers = eng::MapBuilder::contentResources().readText("layers", ".json");
    if (layers)
        eng::Layers::configure(nlohmann::json::parse(layers.value(), nullptr, false), nullptr);
    std::string name = largestLevel();
    if (name.empty()) {
        state.SkipWithError("no level under assets/Prefabs");
        return;
    }
    size_t objects = 0;
    double totalMs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        auto map = eng::readMap(eng::MapBuilder::contentResources(), name);
        if (!map) {
            state.SkipWithError(map.error().c_str());
            return;
        }
        auto built = eng::MapBuilder::build(map.value(), "level");
        if (!built) {
            state.SkipWithError(built.error().c_str());
            return;
        }
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        objects = count(*built.value());
        benchmark::DoNotOptimize(built.value().get());
    }
    state.SetLabel(name);
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["ms"] = totalMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LoadLargestLevel)->Unit(benchmark::kMillisecond);

}  // namespace

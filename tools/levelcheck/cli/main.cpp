// leapling-levelcheck --root ASSETS [PATH...]
// Checks every Tiled map (.tmj) and template (.tj) under the paths (default: the root): the
// fields Tiled's tools need, tileset images, and that the game can build every object (known
// classes and recipes, known fields with values of the right type, references that
// resolve), and the game's own rules (tools/levelcheck/level_rules.h). ASSETS is the content
// root that templates, recipes and layers.json come from. Every fault of every file is
// reported, one line each (file: object: field: why); exits 1 when there is any, 2 on a usage
// error.

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine_context.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/levels/level_check.h"
#include "engine/levels/map_builder.h"
#include "game/app/all_classes.h"
#include "tools/levelcheck/level_rules.h"

#ifndef LEAPLING_SOURCE_DIR
#define LEAPLING_SOURCE_DIR "."
#endif

namespace fs = std::filesystem;

namespace {

int usage(const char* why) {
    if (why) std::fprintf(stderr, "leapling-levelcheck: %s\n", why);
    std::fprintf(stderr, "usage: leapling-levelcheck --root ASSETS [PATH...]\n");
    return 2;
}

// Physics layer names from the root's layers.json, else the game's own (a fixture root has
// maps and templates but shares the game's layers).
bool loadLayers(const fs::path& root) {
    fs::path file = root / "layers.json";
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) file = fs::path(LEAPLING_SOURCE_DIR) / "assets/layers.json";
    std::FILE* f = std::fopen(file.string().c_str(), "rb");
    if (!f) return true;  // only the default names
    std::string text;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
    auto j = nlohmann::json::parse(text, nullptr, false);
    std::string error;
    if (j.is_discarded() || !eng::Layers::configure(j, &error)) {
        std::printf("%s: %s\n", file.string().c_str(),
                    j.is_discarded() ? "malformed JSON" : error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The run's state; static, so a std::exit on the way out still closes the store.
    static eng::EngineContext context;
    game::registerAllClasses();
    std::string root;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--root") {
            if (i + 1 >= argc) return usage("--root wants a folder");
            root = argv[++i];
        } else if (a == "--help" || a == "-h") {
            usage(nullptr);
            return 0;
        } else if (a.rfind("--", 0) == 0) {
            return usage(("unknown option " + a).c_str());
        } else {
            paths.push_back(a);
        }
    }
    if (root.empty()) return usage("--root is required");
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return usage(("no folder " + root).c_str());
    if (paths.empty()) paths.push_back(root);

    // Builder errors are printed here, once each; the log would repeat them.
    eng::Log::setEcho(false);
    eng::MapBuilder::setContentRoot(root);
    tools::LevelRules rules(root, fs::path(LEAPLING_SOURCE_DIR) / "assets");
    eng::LevelCheck::setMapRules(
        [&rules](const fs::path& file, const eng::TiledMap& map,
                 const eng::MapBuilder::Checked& built) { return rules.check(file, map, built); });
    int faults = loadLayers(root) ? 0 : 1;
    int files = 0;
    for (const std::string& p : paths) {
        if (!fs::exists(p, ec)) {
            std::printf("%s: no such file or folder\n", p.c_str());
            ++faults;
            continue;
        }
        for (const std::string& line : eng::LevelCheck::folder(p, &files)) {
            std::printf("%s\n", line.c_str());
            ++faults;
        }
    }
    std::printf("%d file(s) checked, %d fault(s)\n", files, faults);
    return faults ? 1 : 0;
}

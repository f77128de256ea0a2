// leapling-graphcheck [--root ASSETS] FOLDER...
// Checks every animator graph (*.json) under the folders: what the loader reports, the rule
// that a boolean leads to the state of the same name (engine/animator/graph_check.h), and that
// every behaviour class a state names exists with the fields the graph sets. ASSETS is the
// content root whose atlases/ give frame counts (default: $LEAPLING_ASSETS, else assets).
// Prints one line per fault; exits 1 when there is any.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/animator/graph_check.h"
#include "engine/animator/graph_library.h"
#include "engine/core/engine_context.h"
#include "game/app/all_classes.h"

int main(int argc, char** argv) {
    // The run's state; static, so a std::exit on the way out still closes the store.
    static eng::EngineContext context;
    game::registerAllClasses();
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--root" && i + 1 < argc) {
            eng::AnimationGraphs::setDirectory(argv[++i]);
        } else if (a == "--help" || a == "-h" || a.rfind("--", 0) == 0) {
            std::fprintf(stderr, "usage: leapling-graphcheck [--root ASSETS] FOLDER...\n");
            return a.rfind("--h", 0) == 0 || a == "-h" ? 0 : 2;
        } else {
            folders.push_back(a);
        }
    }
    if (folders.empty()) folders.push_back(eng::AnimationGraphs::assetsRoot() + "/animators");
    int total = 0, faults = 0;
    for (const std::string& f : folders) {
        int graphs = 0;
        for (const std::string& line : eng::GraphCheck::folder(f, &graphs, true)) {
            std::printf("%s\n", line.c_str());
            ++faults;
        }
        total += graphs;
    }
    std::printf("%d animator graph(s), %d fault(s)\n", total, faults);
    return faults ? 1 : 0;
}

// The game's start-up registers every class: one left out of its module's registration function
// fails here, by name, instead of as an "unknown class" in some level.

#include "game/app/all_classes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/animator/graph_check.h"
#include "engine/animator/graph_library.h"
#include "engine/animator/state_behaviour.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/levels/level_check.h"
#include "engine/levels/map_builder.h"
#include "engine/levels/recipe.h"
#include "game/app/game_boot.h"

namespace fs = std::filesystem;

namespace {

// Starts with a space because it is appended straight after a class name or a fault's text.
constexpr const char* kHint =
    " is not registered: add its line to its module's registration function "
    "(docs/architecture.md, \"Registering classes\")";

// Every class the sources declare with the two class macros, as (name, file).
std::vector<std::pair<std::string, std::string>> declaredClasses(const char* macro) {
    std::vector<std::pair<std::string, std::string>> out;
    // Matches the macro only as the first thing on a line and captures its first argument:
    // LP_COMPONENT(ShownCoins, eng::Component) gives "ShownCoins". A #define of the macro or a
    // commented-out use does not match. The name must stand on the same line as the macro,
    // directly after the bracket, or the class goes unnoticed.
    const std::regex use(std::string("^\\s*") + macro + "\\((\\w+)");
    for (const char* dir : {"engine", "game"}) {
        for (const auto& e :
             fs::recursive_directory_iterator(fs::path(LEAPLING_SOURCE_DIR) / dir)) {
            if (e.path().extension() != ".h" && e.path().extension() != ".cpp") continue;
            std::ifstream in(e.path());
            std::string line;
            std::smatch m;
            while (std::getline(in, line))
                if (std::regex_search(line, m, use)) out.emplace_back(m[1], e.path().string());
        }
    }
    return out;
}

TEST(AllClasses, EveryDeclaredClassIsRegistered) {
    auto components = declaredClasses("LP_COMPONENT");
    auto behaviours = declaredClasses("LP_STATE_BEHAVIOUR");
    // With an empty list the loops below would check nothing and pass, so a scan that finds no
    // class at all has to fail here.
    ASSERT_FALSE(components.empty());
    ASSERT_FALSE(behaviours.empty());
    for (const auto& [name, file] : components)
        EXPECT_NE(eng::ComponentClass::find(name), nullptr)
            << "component class " << name << " (" << file << ")" << kHint;
    for (const auto& [name, file] : behaviours)
        EXPECT_NE(eng::StateBehaviourClass::find(name), nullptr)
            << "state behaviour class " << name << " (" << file << ")" << kHint;
}

// What content names (recipes and through them scenes, templates, maps, animator graphs)
// resolves with exactly the classes the game's start-up registers.
TEST(AllClasses, EveryClassContentNamesIsRegistered) {
    eng::Runtime rt;
    game::BootOptions boot;
    // Keeps the store in memory, so the boot neither reads nor leaves a saved-progress file.
    boot.prefsPath = ":memory:";
    game::bootGame(rt, boot);
    const fs::path root = eng::MapBuilder::contentResources().root();
    // Faults are gathered and reported together at the end, so one run lists the bad names from
    // recipes, templates and graphs instead of stopping at the first.
    std::vector<std::string> faults;
    for (const auto& e : fs::directory_iterator(root / "recipes")) {
        // The file name without its extension is the recipe's name.
        std::string error;
        if (!eng::Recipes::prototype(e.path().stem().string(), &error)) faults.push_back(error);
    }
    for (const char* folder : {"Prefabs", "templates"})
        for (const std::string& f : eng::LevelCheck::folder(root / folder)) faults.push_back(f);
    for (const auto& e : fs::directory_iterator(root / "animators")) {
        std::vector<std::string> errors;
        auto graph = eng::AnimationGraphs::loadFile(e.path().string(), errors);
        // Ends the test, since the check below dereferences the graph.
        ASSERT_TRUE(graph) << e.path();
        for (const std::string& f : eng::GraphCheck::behaviours(*graph)) faults.push_back(f);
    }
    for (const std::string& f : faults)
        ADD_FAILURE() << f << (f.find("class") != std::string::npos ? kHint : "");
}

}  // namespace

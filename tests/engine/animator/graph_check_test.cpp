/*
 * Puts animator graphs through a checker that sets a boolean parameter and expects the graph to
 * settle in the state of the same name. The first test parses small inline graphs and looks for
 * one expected fault text in what GraphCheck::booleanStates returns. The other two point
 * AnimationGraphs at a content directory and then hand a whole folder of graphs to
 * GraphCheck::folder, which returns the faults and reports through a pointer how many graphs it
 * read.
 */
#include "engine/animator/graph_check.h"

#include <gtest/gtest.h>

#include "engine/animator/graph_library.h"

using namespace eng;

namespace {
// Every entry gets its own newline, so only a list without entries gives an empty string (an entry
// that is itself empty still adds one character). The tests compare with "" on that ground.
std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& l : v) s += l + "\n";
    return s;
}
}  // namespace

TEST(GraphCheck, FindsGraphsThatMissTheBooleanRule) {
    struct Case {
        const char* what;
        const char* graph;
        const char* fault;  // empty: keeps the rule
    };
    // Two rows traced. Row two: in Attack with only IsRun set, the any-state transition needs
    // IsIDE and the one to IsRun starts from IsIDE, so nothing fires and Attack stays. Row five:
    // IsRun leads from IsIDE to IsRun, where !IsIDE already holds, so the graph moves on to Fall
    // and IsRun is never shown.
    const Case cases[] = {
        {"any-state transitions per boolean",
         R"({"parameters": {"IsIDE": "bool", "IsRun": "bool", "IsGround": "bool"},
             "states": {"IsIDE": {}, "IsRun": {}},
             "transitions": [{"to": "IsIDE", "when": "IsIDE"},
                             {"to": "IsRun", "when": ["IsRun", "IsGround"]}]})",
         "setting IsRun ends in state IsIDE, not IsRun"},  // IsGround defaults to false
        {"a boolean that only one state leads from",
         R"({"parameters": {"IsIDE": "bool", "IsRun": "bool"},
             "states": {"IsIDE": {}, "IsRun": {}, "Attack": {}},
             "transitions": [{"to": "IsIDE", "when": "IsIDE"},
                             {"from": "IsIDE", "to": "IsRun", "when": "IsRun"},
                             {"from": "IsIDE", "to": "Attack", "exitTime": 1}]})",
         "from state Attack, setting IsRun ends in state Attack, not IsRun"},
        {"waiting for an exit time is fine",
         R"({"parameters": {"IsIDE": "bool", "IsHit": "bool"},
             "states": {"IsIDE": {}, "IsHit": {"loop": false}},
             "transitions": [{"to": "IsHit", "when": "IsHit"},
                             {"from": "IsHit", "to": "IsIDE", "when": "IsIDE", "exitTime": 1}]})",
         ""},
        {"a hit that plays its clip and moves on",
         R"({"parameters": {"IsIDE": "bool", "IsHit": "bool"},
             "states": {"IsIDE": {}, "IsHit": {"loop": false}},
             "transitions": [{"to": "IsHit", "when": "IsHit"},
                             {"to": "IsIDE", "when": "IsIDE"},
                             {"from": "IsHit", "to": "IsIDE", "exitTime": 1}]})",
         ""},
        {"a state left in the update it is entered never shows",
         R"({"parameters": {"IsIDE": "bool", "IsRun": "bool"},
             "states": {"IsIDE": {}, "IsRun": {}, "Fall": {}},
             "transitions": [{"from": "IsIDE", "to": "IsRun", "when": "IsRun"},
                             {"from": "IsRun", "to": "Fall", "when": "!IsIDE"},
                             {"to": "IsIDE", "when": "IsIDE"}]})",
         "from state IsIDE, setting IsRun ends in state Fall, not IsRun"},
        {"a transition that hands the state straight back",
         R"({"parameters": {"IsIDE": "bool", "IsRun": "bool"},
             "states": {"IsIDE": {}, "IsRun": {}},
             "transitions": [{"to": "IsRun", "when": "IsRun"},
                             {"to": "IsIDE", "when": "IsIDE"},
                             {"from": "IsRun", "to": "IsIDE", "when": "IsRun"}]})",
         "setting IsRun keeps changing state"},
        {"a state-to-itself transition that holds fires every update",
         R"({"parameters": {"IsIDE": "bool"},
             "states": {"IsIDE": {}},
             "transitions": [{"from": "IsIDE", "to": "IsIDE", "when": "IsIDE"}]})",
         "from state IsIDE, setting IsIDE keeps changing state"},
        {"a final state need not be left",
         R"({"parameters": {"IsIDE": "bool", "IsDie": "bool"},
             "states": {"IsIDE": {}, "IsDie": {"final": true}},
             "transitions": [{"from": "IsIDE", "to": "IsDie", "when": "IsDie"}]})",
         ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        auto g = parseAnimationGraph(c.graph, "g", nullptr, errors);
        // Both halves are needed: g is dereferenced below, and a graph that parsed with errors has
        // lost its faulty transitions, so the checker would judge a different graph from the one
        // written in the row.
        ASSERT_TRUE(g && errors.empty()) << c.what << ": " << joined(errors);
        std::string faults = joined(GraphCheck::booleanStates(*g));
        // The empty text needs its own branch, because find("") matches at position 0 of any
        // string and such a row would pass whatever faults came back.
        if (std::string(c.fault).empty()) {
            EXPECT_EQ(faults, "") << c.what;
        } else {
            // A search for a fragment, so a graph may report further faults beside the one its row
            // names.
            EXPECT_NE(faults.find(c.fault), std::string::npos) << c.what << ":\n" << faults;
        }
        if (!faults.empty()) {
            // rfind with position 0 can match only at the very start, which makes it a prefix
            // test. The faults are joined here, so it looks at the first one.
            EXPECT_EQ(faults.rfind("g: ", 0), 0u) << "faults name their graph";
        }
    }
}

// Every graph of the game, so a graph added later is checked without touching this test.
// Frame counts come from the built atlases (LEAPLING_ASSETS).
TEST(GraphCheck, EveryGraphOfTheGameKeepsTheRule) {
    AnimationGraphs::setDirectory(std::getenv("LEAPLING_ASSETS") ? std::getenv("LEAPLING_ASSETS")
                                                                 : LEAPLING_BINARY_DIR "/assets");
    int graphs = 0;
    std::vector<std::string> faults =
        GraphCheck::folder(LEAPLING_SOURCE_DIR "/assets/animators", &graphs);
    EXPECT_TRUE(faults.empty()) << joined(faults);
    std::cout << "checked " << graphs << " animator graphs\n";
}

TEST(GraphCheck, TheFixtureGraphPasses) {
    AnimationGraphs::setDirectory(LEAPLING_SOURCE_DIR "/tests/engine/animator/fixtures");
    int graphs = 0;
    EXPECT_EQ(joined(GraphCheck::folder(
                  LEAPLING_SOURCE_DIR "/tests/engine/animator/fixtures/animators", &graphs)),
              "");
    // An empty fault list alone would also come from a folder in which no graph was found; the
    // count rules that out.
    EXPECT_EQ(graphs, 1);
}

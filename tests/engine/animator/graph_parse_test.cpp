#include <gtest/gtest.h>

#include "engine/animator/animator_graph.h"

using namespace eng;

namespace {
std::string graphWith(const std::string& transition) {
    return R"({"parameters": {"B": "bool", "I": "int", "F": "float", "T": "trigger"},
               "states": {"S": {}, "U": {}}, "transitions": [)" +
           transition + "]}";
}
}  // namespace

TEST(AnimationGraphParse, ConditionsParseOrNameTheirFault) {
    struct Case {
        const char* when;
        const char* error;  // empty: parses
    };
    const Case cases[] = {
        {R"("B")", ""},
        {R"("!B")", ""},
        {R"("B == false")", ""},
        {R"(["I == 2", "I > 1", "I < 5", "F > 0.5", "F < -1", "T"])", ""},
        {R"("Nope")", "names no parameter"},
        {R"("I")", "needs ==, !=, > or <"},
        {R"("F == 1")", "compares with > or < only"},
        {R"("B > 1")", "compares with == or != only"},
        {R"("T == 1")", "tested by its name alone"},
        {R"("I == two")", "is not a value"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        auto g = parseAnimationGraph(
            graphWith(std::string(R"({"from": "S", "to": "U", "when": )") + c.when + "}"), "g",
            nullptr, errors);
        ASSERT_TRUE(g) << c.when;
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(errors.empty()) << c.when << ": " << errors.front();
            EXPECT_EQ(g->transitions.size(), 1u) << c.when;
        } else {
            ASSERT_EQ(errors.size(), 1u) << c.when;
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
            EXPECT_TRUE(g->transitions.empty()) << c.when;  // a faulty transition never fires
        }
    }
}

TEST(AnimationGraphParse, StructuralFaultsAreReported) {
    struct Case {
        std::string text;
        const char* error;
        bool usable;
    };
    const Case cases[] = {
        {"[1, 2]", "not a JSON object", false},
        {"{\"states\": {}}", "non-empty object", false},
        {R"({"states": {"S": {}}, "entry": "X"})", "no state 'X'", true},
        {graphWith(R"({"from": "S", "to": "Z", "when": "B"})"), "no state 'Z'", true},
        {graphWith(R"({"to": "U"})"), "needs a condition or an exit time", true},
        {graphWith(R"({"from": "S", "to": "U", "exitTime": -1})"), "exitTime", true},
        {R"({"parameters": {"P": "string"}, "states": {"S": {}}})", "unknown type", true},
        {R"({"states": {"S": {"fps": 0}}})", "fps must be above 0", true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        auto g = parseAnimationGraph(c.text, "g", nullptr, errors);
        EXPECT_EQ(static_cast<bool>(g), c.usable) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        EXPECT_EQ(errors[0].rfind("g: ", 0), 0u) << "errors name their graph";
    }
}

// One sprite, several clips: "first" starts a clip at a later frame of the sprite.
TEST(AnimationGraphParse, ClipsStartAtTheirFirstFrame) {
    std::vector<std::string> errors;
    auto count = [](const std::string&, const std::string&) { return 6; };
    auto g = parseAnimationGraph(R"({"states": {
        "Whole": {"atlas": "a", "sprite": "head"},
        "Hit": {"atlas": "a", "sprite": "head", "first": 2, "frames": 1},
        "Rest": {"atlas": "a", "sprite": "head", "first": 4}}})",
                                 "g", count, errors);
    ASSERT_TRUE(g);
    EXPECT_TRUE(errors.empty());
    auto names = [&](const char* state) {
        for (const auto& s : g->states)
            if (s.name == state) return s.frameNames;
        return std::vector<std::string>{};
    };
    EXPECT_EQ(names("Whole").size(), 6u);
    EXPECT_EQ(names("Hit"), std::vector<std::string>{"head/2"});
    EXPECT_EQ(names("Rest"), (std::vector<std::string>{"head/4", "head/5"}));
}

/*
 * Feeds small JSON graphs to parseAnimationGraph and checks the returned graph together with the
 * messages added to the error list. Two outcomes are kept apart: text without usable states gives
 * no graph, while a fault in one transition, parameter or field can leave a graph and add a
 * message. The tables pair an input with a fragment of its message, so the wording around the
 * fragment is free to change. The last test passes a frame-counting callback, which the others
 * leave null.
 */
#include <gtest/gtest.h>

#include "engine/animator/animator_graph.h"

using namespace eng;

namespace {
// The graph around the transition has one parameter of each of four types and two states, so a
// reported fault can only come from the transition. The text is pasted in as it is and must be a
// complete JSON object.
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
    // The texts are raw JSON, quotes or brackets included, since "when" takes one condition or a
    // list. What a condition may say depends on its parameter's type: a float knows only > and <,
    // a bool only == and != or its bare name, and a trigger only its bare name.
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
        // Asserted for the faulty rows too: a bad condition costs its transition, not the graph.
        ASSERT_TRUE(g) << c.when;
        if (std::string(c.error).empty()) {
            // errors.front() is evaluated only when the check fails, and then the list has an
            // entry; on an empty list it would be undefined.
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
        // Whether a graph comes back in spite of the error. It is false only for the two rows that
        // leave no states at all; the others lose just the faulty part.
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

// A value of the wrong type or out of range is one error naming its field, never an
// exception; sizes that would cost memory up front are capped.
TEST(AnimationGraphParse, WrongTypesAndHugeValuesAreErrors) {
    // Opens and closes 5000 arrays, so the JSON is well formed and its depth is the only fault. A
    // parser that recursed without a limit could run out of stack here, which no exception check
    // would catch.
    auto deep = [] {
        std::string fields;
        for (int i = 0; i < 5000; ++i) fields += "[";
        for (int i = 0; i < 5000; ++i) fields += "]";
        return R"({"states": {"S": {"behaviours": {"class": "B", "f": )" + fields + "}}}}";
    };
    struct Case {
        std::string text;
        const char* error;
    };
    // The numbers probe different limits. 2000000000 fits a 32-bit int but is refused as a frame
    // count, and 2e9 is the same value written as a floating-point number. 99999999999 does not
    // fit 32 bits, and 1e300 is far above the largest float, about 3.4e38.
    const Case cases[] = {
        {R"({"states": {"S": {"atlas": 3}}})", "S: atlas: expected a text"},
        {R"({"states": {"S": {"sprite": ["a"]}}})", "S: sprite: expected a text"},
        {R"({"states": {"S": {"atlas": "../../etc/passwd"}}})",
         "S: atlas: '../../etc/passwd' is not a name inside the content folder"},
        {R"({"states": {"S": {"fps": "fast"}}})", "S: fps: expected a number"},
        {R"({"states": {"S": {"fps": 1e300}}})", "S: fps: expected a number"},
        {R"({"states": {"S": {"loop": 1}}})", "S: loop: expected true or false"},
        {R"({"states": {"S": {"final": "yes"}}})", "S: final: expected true or false"},
        {R"({"states": {"S": {"frames": 2000000000}}})", "S: frames: expected a whole number"},
        {R"({"states": {"S": {"frames": 2e9}}})", "S: frames: expected a whole number"},
        {R"({"states": {"S": {"sprite": "s", "first": -1}}})", "S: first: expected a whole number"},
        {R"({"states": {"S": {"sprite": "s", "first": 99999999999}}})", "S: first"},
        {R"({"parameters": {"P": {"type": "float", "default": 1e300}},
             "states": {"S": {}}})",
         "parameter P: default: expected a number"},
        {graphWith(R"({"from": 7, "to": "U", "when": "B"})"), "from: expected a text"},
        {graphWith(R"({"from": "S", "to": "U", "exitTime": 1e300})"), "exitTime: expected"},
        {graphWith(R"({"from": "S", "to": "U", "when": "B", "canTransitionToSelf": "no"})"),
         "canTransitionToSelf: expected true or false"},
        {deep(), "nested deeper than"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        // Declared outside the macro, which runs its statement in a scope of its own; the graph is
        // needed again below.
        std::shared_ptr<AnimationGraph> g;
        ASSERT_NO_THROW(g = parseAnimationGraph(c.text, "g", nullptr, errors)) << c.text;
        // Cut to 80 characters because the deeply nested row is more than 10000 characters long.
        ASSERT_FALSE(errors.empty()) << c.text.substr(0, 80);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        EXPECT_EQ(errors[0].find('\n'), std::string::npos);
        // These rows don't fix whether a graph comes back. If one does, no state may have built a
        // frame list beyond the cap, whatever count its text asked for.
        if (g) {
            for (const auto& st : g->states) EXPECT_LE(st.frameNames.size(), 10000u);
        }
    }
}

// One sprite, several clips: "first" starts a clip at a later frame of the sprite.
TEST(AnimationGraphParse, ClipsStartAtTheirFirstFrame) {
    std::vector<std::string> errors;
    // Stands in for the atlas lookup: each sprite has 6 frames, so the expected names need no
    // built content.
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
        // An unknown state reads as no frames, so a state lost in parsing fails the comparisons
        // below.
        return std::vector<std::string>{};
    };
    // Without "first" or "frames" a clip takes the whole sprite, frames 0 to 5. "first" 2 with
    // "frames" 1 gives head/2 alone, and "first" 4 without a count runs to the sprite's end: 6 - 4
    // = 2 frames, head/4 and head/5.
    EXPECT_EQ(names("Whole").size(), 6u);
    EXPECT_EQ(names("Hit"), std::vector<std::string>{"head/2"});
    EXPECT_EQ(names("Rest"), (std::vector<std::string>{"head/4", "head/5"}));
}

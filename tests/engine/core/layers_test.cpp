// The physics layer table read from the content's layers file: a fault is one line naming the
// entry, and a faulty file changes nothing (no half-renamed table).
#include "engine/core/layers.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using eng::Layers;

TEST(Layers, AFaultyFileIsOneLineAndLeavesTheTableAsItWas) {
    Layers::resetDefaults();
    std::string error;
    // The starting table that each case must leave intact: layer 8 is Player, layer 10 is Ground,
    // and the ignore pair stops the two from colliding.
    ASSERT_TRUE(Layers::configure(nlohmann::json::parse(R"({"names":{"8":"Player","10":"Ground"},
                                                           "ignore":[["Player","Ground"]]})"),
                                  &error))
        << error;
    ASSERT_EQ(Layers::index("Ground"), 10);
    ASSERT_FALSE(Layers::collides(8, 10));

    // 100000 nested lists: valid JSON, but neither an object of names nor a pair of them, so
    // configure must answer with the usual error and not fail on the depth.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        std::string text, expected;
    };
    const Case cases[] = {
        {R"([1])", "expected an object"},
        {R"({"names":{"99":"X"}})", "names: '99': not a layer number from 0 to 31"},
        {R"({"names":{"-1":"X"}})", "names: '-1': not a layer number"},
        {R"({"names":{"3 ":"X"}})", "names: '3 ': not a layer number"},
        {R"({"names":{"99999999999":"X"}})", "names: '99999999999': not a layer number"},
        {R"({"names":{"3":5}})", "names: '3': expected a layer name, got number"},
        {R"({"names":{"3":""}})", "names: '3': expected a layer name, got an empty text"},
        {R"({"names":{"3":"Ground"}})", "names: 'Ground' names layers 3 and 10"},
        {R"({"names":)" + deep + "}", "names: expected an object of layer numbers"},
        {R"({"ignore":{"a":1}})", "ignore: expected a list"},
        {R"({"ignore":[)" + deep + "]}", "ignore[0]: expected [\"A\", \"B\"]"},
        {R"({"ignore":[["Player","Ground"],["Player","Nope"]]})",
         "ignore[1]: unknown layer 'Nope'"},
        {R"({"ignore":[["Player",""]]})", "ignore[0]: unknown layer ''"},
        // The names it would set before the fault must not stay either.
        {R"({"names":{"12":"Boss","13":7}})", "names: '13': expected a layer name"},
    };
    for (const Case& c : cases) {
        // Emptied so that a message left by the previous case can't match.
        error.clear();
        EXPECT_FALSE(Layers::configure(nlohmann::json::parse(c.text), &error)) << c.expected;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.expected << " / " << error;
        EXPECT_EQ(Layers::index("Ground"), 10) << c.expected;
        // JSON object keys are held sorted, so 12 is met before the faulty 13; an empty name here
        // shows that Boss was not kept.
        EXPECT_EQ(Layers::name(12), "") << c.expected;
        EXPECT_FALSE(Layers::collides(8, 10)) << c.expected;
        // The ignore rule covers the pair 8 and 10, not Player against itself.
        EXPECT_TRUE(Layers::collides(8, 8)) << c.expected;
    }
    // The table is shared by the whole test program, so the names and the ignored pair are taken
    // out again for other tests.
    Layers::resetDefaults();
}

}  // namespace

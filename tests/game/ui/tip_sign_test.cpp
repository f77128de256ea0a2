// Tip signs in a small map played by the simulator: the tip shows on the play panel while the
// hero stands by a sign, the click plays once per opening, and of two signs whose areas touch
// the later one keeps the strip when the hero leaves the first.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/sim_dump.h"

namespace {

using Json = sim_dump::Json;
using sim_dump::object;

const std::string kFixtures = LEAPLING_SOURCE_DIR "/tests/game/ui/fixtures/";

Json runSim(const std::string& args) {
    return sim_dump::run("--map " + kFixtures + "tip_signs.tmj " + args);
}

bool open(const Json& dump, const std::string& sign) {
    return object(dump, sign)["components"]["TipSign"]["isOpen"].get<bool>();
}
bool stripShown(const Json& dump) {
    return object(dump, "PanelUI/TipBanner/Box")["active"].get<bool>();
}
std::string stripText(const Json& dump) {
    return object(dump, "TipBanner/Box/Text")["components"]["UiText"]["text"];
}
int clicks(const Json& dump) {
    int n = 0;
    for (const Json& s : dump["sounds"]) n += s.is_object() && s.value("clip", "") == "_soundclick";
    return n;
}

class TipSignTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!sim_dump::simulatorBuilt()) GTEST_SKIP() << "no simulator in this build";
    }
};

TEST_F(TipSignTest, NothingShowsUntilTheHeroReachesASign) {
    const Json dump = runSim("--frames 30");
    ASSERT_TRUE(dump.is_object());
    for (const char* sign : {"JumpSign", "StompSign", "FarSign"})
        EXPECT_FALSE(open(dump, sign)) << sign;
    EXPECT_FALSE(stripShown(dump));
    EXPECT_EQ(clicks(dump), 0);
}

TEST_F(TipSignTest, TheStripFollowsTheHeroFromSignToSign) {
    // Halfway: by the first sign only.
    const Json by_first = runSim("--frames 42 --input " + kFixtures + "tip_signs_walk.txt");
    ASSERT_TRUE(by_first.is_object());
    EXPECT_TRUE(open(by_first, "JumpSign"));
    EXPECT_TRUE(stripShown(by_first));
    EXPECT_EQ(stripText(by_first), "Tap jump to leap");

    // Stopped by the second, having left the first while already inside the second.
    const Json by_second = runSim("--frames 100 --input " + kFixtures + "tip_signs_walk.txt");
    ASSERT_TRUE(by_second.is_object());
    EXPECT_FALSE(open(by_second, "JumpSign"));
    EXPECT_TRUE(open(by_second, "StompSign"));
    EXPECT_TRUE(stripShown(by_second)) << "leaving the first sign does not hide the second's tip";
    EXPECT_EQ(stripText(by_second), "Land on enemies");
    EXPECT_EQ(clicks(by_second), 2) << "one click per sign opened, whatever the hero's colliders";
}

}  // namespace

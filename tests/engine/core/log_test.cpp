/*
 * Checks that the shared log keeps lines in order and, once too many arrive, drops the oldest and
 * puts a note with their count first.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>

TEST(Log, KeepsEveryLineInOrder) {
    eng::Log::clear();
    eng::log("first");
    eng::log("Destroy This");
    ASSERT_EQ(eng::Log::lines().size(), 2u);
    EXPECT_EQ(eng::Log::lines()[1], "Destroy This");
    EXPECT_TRUE(eng::Log::contains("Destroy"));
    EXPECT_FALSE(eng::Log::contains("missing"));
}

TEST(Log, KeepsTheNewestLinesAndSaysHowManyWent) {
    eng::Log::clear();
    for (int i = 0; i < 10000; ++i) eng::log("line " + std::to_string(i));
    const auto& lines = eng::Log::lines();
    ASSERT_LE(lines.size(), 4000u);
    EXPECT_EQ(lines.back(), "line 9999");
    ASSERT_GE(lines.size(), 2u);
    // The note names exactly the lines that are gone: the next kept one follows on.
    size_t dropped = std::stoul(lines[0].substr(std::string("Log: ").size()));
    EXPECT_EQ(lines[0], "Log: " + std::to_string(dropped) + " older lines dropped");
    EXPECT_EQ(lines[1], "line " + std::to_string(dropped));
    eng::Log::clear();
    eng::log("after");
    EXPECT_EQ(eng::Log::lines().size(), 1u);
}

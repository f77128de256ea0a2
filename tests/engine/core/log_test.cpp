#include "engine/core/log.h"

#include <gtest/gtest.h>

TEST(Log, KeepsEveryLineInOrder) {
    eng::Log::clear();
    eng::Log::setEcho(false);
    eng::log("first");
    eng::log("Destroy This");
    ASSERT_EQ(eng::Log::lines().size(), 2u);
    EXPECT_EQ(eng::Log::lines()[1], "Destroy This");
    EXPECT_TRUE(eng::Log::contains("Destroy"));
    EXPECT_FALSE(eng::Log::contains("missing"));
}

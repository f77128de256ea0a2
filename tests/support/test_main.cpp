// The main of every test program that does not build game content. The log keeps its lines
// for the tests to read but prints none: a failing test's own message is what matters.

#include <gtest/gtest.h>

#include "engine/core/log.h"

int main(int argc, char** argv) {
    eng::Log::setEcho(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// The main of test programs that build game content: every class is registered first, as the
// game's own start-up does, so a recipe or map names the same classes it does in the game. The
// log keeps its lines for the tests to read but prints none.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/app/all_classes.h"

int main(int argc, char** argv) {
    eng::Log::setEcho(false);
    game::registerAllClasses();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

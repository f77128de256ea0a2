// The main of test programs that build game content: every class is registered first, as the
// game's own start-up does, so a recipe or map names the same classes it does in the game.

#include <gtest/gtest.h>

#include "game/app/all_classes.h"

int main(int argc, char** argv) {
    game::registerAllClasses();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

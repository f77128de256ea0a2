/*
 * Clicks the placeholder map's first level button and checks that GamePlay loads.
 */
#include "game/ui/LevelMapPlaceholder.h"
#include "tests/game/ui/ingame_fixture.h"

namespace {

TEST_F(InGameTest, PlaceholderMapPlaysLevelOneOne) {
    // The fixture already chose level 1; 5 makes the click prove itself.
    ingame_links::setCurrentLevel(5);
    ASSERT_TRUE(buildLevelMapScene(*rt));
    rt->frame(kDt);
    EXPECT_TRUE(eng::ui::findText(nullptr, "Title"));
    ASSERT_TRUE(eng::ui::clickByName("ButtonLevel1"));
    runFor(1.1);
    EXPECT_EQ(ingame_links::currentLevel(), 1);
    EXPECT_EQ(loaded, std::vector<std::string>{"GamePlay"});
}

}  // namespace

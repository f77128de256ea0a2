// The simulator's state dump shows the saved progress as the next run will read it.

#include "engine/core/runtime.h"
#include "engine/debug/state_dump.h"
#include "game/progress/progress_classes.h"
#include "game/progress/score_control.h"
#include "tests/game/progress/progress_fixture.h"

namespace {

TEST_F(ProgressTest, TheStateDumpListsEveryStoredEntry) {
    game::registerProgressClasses();
    eng::Runtime rt;
    EXPECT_EQ(eng::StateDump::world(rt)["prefs"], nlohmann::json::object());
    ScoreControl::forget();
    ScoreControl::values().m_UnblockLevel.PlusAndSave(1);
    ScoreControl::values().m_Coin.Plus(5);  // memory only: not in the store yet
    store().setString("AAA", "x");
    EXPECT_EQ(eng::StateDump::world(rt)["prefs"],
              (nlohmann::json{{"AAA", "x"}, {"UNBLOCK_LEVEL_", 2}}));
    ScoreControl::forget();
}

}  // namespace

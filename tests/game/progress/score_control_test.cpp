/*
 * Checks how progress values move between memory and the preferences store. Each test takes the
 * one shared ScoreControl from values(), changes it in memory or in the store as well, and
 * compares the two. Tests that need earlier progress fill the store before first calling values(),
 * and loadGame() reads the store again over what memory holds.
 */
#include "game/progress/score_control.h"

#include <utility>

#include "tests/game/progress/progress_fixture.h"

using nlohmann::json;

namespace {

class ScoreControlTest : public ProgressTest {
  protected:
    void SetUp() override {
        ProgressTest::SetUp();
        // The values are static and outlive a test, so they are dropped for values() to read this
        // test's store.
        ScoreControl::forget();
    }
    void TearDown() override {
        ScoreControl::forget();
        ProgressTest::TearDown();
    }
};

TEST_F(ScoreControlTest, FreshStore) {
    ScoreControl& s = ScoreControl::values();
    EXPECT_EQ(ScoreControl::MAX_LEVEL, 32);
    EXPECT_EQ(s.m_UnblockLevel.Get(), 1);
    EXPECT_EQ(s.m_Coin.Get(), 0);
    EXPECT_EQ(s.m_Maxhammer.Get(), 10);
    EXPECT_EQ(s.m_CurentPet.Get(), 0);
    EXPECT_EQ(s.m_BuyPetAray.NUM, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(s.m_UnblockLevelStar.NUM, std::vector<int>(32, 0));
    EXPECT_EQ(&ScoreControl::values(), &s);
    // Reading defaults writes nothing.
    EXPECT_EQ(stored(), json::object());
}

TEST_F(ScoreControlTest, WritesTheLiteralKeys) {
    ScoreControl& s = ScoreControl::values();
    s.m_UnblockLevel.SetAndSave(5);
    s.m_Coin.SetAndSave(120);
    // Saved without being set, so the default 10 is written.
    s.m_Maxhammer.Save();
    s.m_BuyPetAray.SetAndSave(3, 1);
    s.m_CurentPet.SetAndSave(4);
    // Saves one entry, the last of 32, under a key ending in its index.
    s.m_UnblockLevelStar.Save(31);
    EXPECT_EQ(stored(), json({{"UNBLOCK_LEVEL_", 5},
                              {"Coin_", 120},
                              {"Hammer_", 10},
                              {"PET3", 1},
                              {"CurentPet_", 4},
                              {"UNBLOCK_LEVEL_STAR31", 0}}));
}

TEST_F(ScoreControlTest, ValuesAreReadFromTheStoreWhenFirstUsed) {
    store().setInt("UNBLOCK_LEVEL_", 9);
    store().setInt("Coin_", 700);
    store().setInt("PET1", 1);
    store().setInt("CurentPet_", 2);
    store().setInt("UNBLOCK_LEVEL_STAR0", 3);
    ScoreControl& s = ScoreControl::values();
    EXPECT_EQ(s.m_UnblockLevel.Get(), 9);
    EXPECT_EQ(s.m_Coin.Get(), 700);
    EXPECT_EQ(s.m_BuyPetAray.Get(1), 1);
    EXPECT_EQ(s.m_CurentPet.Get(), 2);
    EXPECT_EQ(s.m_UnblockLevelStar.Get(0), 3);
}

TEST_F(ScoreControlTest, LoadGameReloadsAllButThePetsOwned) {
    ScoreControl& s = ScoreControl::values();
    s.m_Coin.SetAndSave(50);
    s.m_Coin.Plus(7);  // coins picked up, not yet written
    s.m_UnblockLevel.Set(20);
    s.m_Maxhammer.Set(0);
    s.m_UnblockLevelStar.Set(4, 2);
    s.m_BuyPetAray.Set(0, 1);  // memory only
    store().setInt("CurentPet_", 3);

    // The store holds only Coin_ 50 and CurentPet_ 3, so coins drop from 57 to 50 while level,
    // hammers and star 4 return to their defaults 1, 10 and 0.
    ScoreControl::loadGame();
    EXPECT_EQ(s.m_Coin.Get(), 50);  // the unwritten coins are dropped
    EXPECT_EQ(s.m_UnblockLevel.Get(), 1);
    EXPECT_EQ(s.m_Maxhammer.Get(), 10);
    EXPECT_EQ(s.m_UnblockLevelStar.Get(4), 0);
    EXPECT_EQ(s.m_BuyPetAray.Get(0), 1);  // not reloaded
    EXPECT_EQ(s.m_CurentPet.Get(), 3);
}

TEST_F(ScoreControlTest, UnlockedLevelOutOfRangeIsBroughtInOnlyByLoadGameAndNotSaved) {
    // 33: what older builds stored after the last level was won.
    for (auto [storedLevel, loaded] : {std::pair{0, 1}, {-4, 1}, {33, 32}, {32, 32}}) {
        SCOPED_TRACE(storedLevel);
        ScoreControl::forget();
        store().setInt("UNBLOCK_LEVEL_", storedLevel);
        // The first read passes a stored 33 through unchanged. Only loadGame() limits it to 1 to
        // 32, and the store keeps 33.
        EXPECT_EQ(ScoreControl::values().m_UnblockLevel.Get(), storedLevel);
        ScoreControl::loadGame();
        EXPECT_EQ(ScoreControl::values().m_UnblockLevel.Get(), loaded);
        EXPECT_EQ(store().getInt("UNBLOCK_LEVEL_"), storedLevel);
    }
}

TEST_F(ScoreControlTest, SaveGameWritesTheUnlockedLevelOnly) {
    ScoreControl& s = ScoreControl::values();
    s.m_UnblockLevel.Set(6);
    s.m_Coin.Set(99);
    ScoreControl::saveGame();
    // The 99 coins stay in memory.
    EXPECT_EQ(stored(), json({{"UNBLOCK_LEVEL_", 6}}));
}

}  // namespace

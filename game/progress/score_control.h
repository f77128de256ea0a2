#pragma once
// The saved progress of the game: class-wide values that every scene reads and changes.
//
// The values are created on the first use of the class, in the order below, and each reads the
// current preferences store (eng::Prefs::current()) as it is created, so the store must be
// opened before anything touches ScoreControl. Reach them through ScoreControl::values():
//
//     ScoreControl::values().m_Coin.PlusAndSave(30);

#include "game/progress/super_array_int.h"
#include "game/progress/super_int.h"

class ScoreControl {
  public:
    static constexpr int MAX_LEVEL = 32;
    static constexpr int kPetCount = 4;

    SuperInt m_UnblockLevel{1, "UNBLOCK_LEVEL_"};                          // highest unlocked level
    SuperArrayInt m_UnblockLevelStar{MAX_LEVEL, 0, "UNBLOCK_LEVEL_STAR"};  // kept, not used
    SuperInt m_Coin{0, "Coin_"};
    SuperInt m_Maxhammer{10, "Hammer_"};              // kept, not used
    SuperArrayInt m_BuyPetAray{kPetCount, 0, "PET"};  // entry k is 1 when pet k + 1 is owned
    SuperInt m_CurentPet{0, "CurentPet_"};            // 0 none, 1 ... 4

    // The class-wide values, created on first use.
    static ScoreControl& values();

    // Reloads the progress when the level map opens; pets owned are not reloaded, and an
    // unlocked level of 0 or less is lifted to 1, one past the last level lowered to it, in
    // memory only.
    static void loadGame();
    // Writes the highest unlocked level and flushes the store.
    static void saveGame();

    // Drops the class-wide values, so the next use creates them again from the current store
    // (what a new run of the application sees). For tests and the simulator.
    static void forget();

  private:
    ScoreControl() = default;
};

/*
 * Exercises the holders of a single int, float or string, each tied to one store key. A holder
 * reads its key when built, or takes its fallback if there is none, and then works on a copy in
 * memory. Set and Plus change that copy, Save and the AndSave calls write it out, and Load
 * replaces it with the stored value or the fallback. The tests check both sides, often through a
 * second holder on the same key.
 */
#include <climits>
#include <functional>

#include "game/progress/super_float.h"
#include "game/progress/super_int.h"
#include "game/progress/super_string.h"
#include "tests/game/progress/progress_fixture.h"

using nlohmann::json;

namespace {

using ScalarHolders = ProgressTest;

TEST_F(ScalarHolders, SuperIntReadsItsFallbackThenWhatWasSaved) {
    EXPECT_EQ(SuperInt(10, "Hammer_").Get(), 10);
    EXPECT_EQ(stored(), json::object());  // constructing writes nothing
    SuperInt(10, "Hammer_").SetAndSave(3);
    EXPECT_EQ(SuperInt(10, "Hammer_").Get(), 3);
    EXPECT_EQ(stored(), json({{"Hammer_", 3}}));
}

TEST_F(ScalarHolders, SuperIntOperations) {
    struct Case {
        const char* name;
        int start;  // saved before the holder is made
        std::function<void(SuperInt&)> op;
        // Expected working value. It differs from the saved one exactly where the operation does
        // not write: 5 - 7 leaves -2 in memory and 5 in the store.
        int memory;
        int saved;  // what the store holds afterwards
    };
    const Case cases[] = {
        {"Set is memory only", 5, [](SuperInt& s) { s.Set(8); }, 8, 5},
        {"SetAndSave", 5, [](SuperInt& s) { s.SetAndSave(8); }, 8, 8},
        {"Plus is memory only", 5, [](SuperInt& s) { s.Plus(-7); }, -2, 5},
        {"PlusAndSave", 5, [](SuperInt& s) { s.PlusAndSave(-7); }, -2, -2},
        {"Plus wraps", INT_MAX, [](SuperInt& s) { s.PlusAndSave(1); }, INT_MIN, INT_MIN},
        {"Save writes the working value", 5,
         [](SuperInt& s) {
             s.Set(9);
             s.Save();
         },
         9, 9},
        {"Load drops the working value", 5,
         [](SuperInt& s) {
             s.Set(9);
             s.Load();
         },
         5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store().deleteAll();
        store().setInt("K", c.start);
        // The fallback is far from the expected values, so a start value that was not loaded shows
        // up: Plus(-7) would give -107 instead of -2.
        SuperInt holder(-100, "K");
        c.op(holder);
        EXPECT_EQ(holder.Get(), c.memory);
        EXPECT_EQ(stored(), json({{"K", c.saved}}));
    }
}

TEST_F(ScalarHolders, SuperIntLoadWithoutKeyGivesTheFallback) {
    SuperInt holder(4, "K");
    holder.Set(7);
    // With no key to read, Load returns to the fallback 4 instead of keeping the 7.
    holder.Load();
    EXPECT_EQ(holder.Get(), 4);
    EXPECT_EQ(holder.NUM_DEFAULT, 4);
}

TEST_F(ScalarHolders, SuperFloatTakesWholeNumbersInMemoryAndFloatsWhenSaving) {
    SuperFloat holder(1.5f, "F");
    EXPECT_EQ(holder.Get(), 1.5f);
    holder.Set(3);
    holder.Plus(2);
    EXPECT_EQ(holder.Get(), 5.f);
    EXPECT_FALSE(store().hasKey("F"));
    // Adds to the unsaved 5, so the whole sum 5.25 is stored. These fractions are exact in binary,
    // which is why plain equality works.
    holder.PlusAndSave(0.25f);
    EXPECT_EQ(SuperFloat(0.f, "F").Get(), 5.25f);
    holder.SetAndSave(-0.125f);
    EXPECT_EQ(SuperFloat(0.f, "F").Get(), -0.125f);
    EXPECT_TRUE(stored()["F"].is_number_float());
    holder.Set(1);
    holder.Load();
    EXPECT_EQ(holder.Get(), -0.125f);
}

TEST_F(ScalarHolders, SuperStringSavesAndFallsBack) {
    SuperString holder("none", "S");
    EXPECT_EQ(holder.STR, "none");
    holder.Set("it's \"quoted\"");
    EXPECT_FALSE(store().hasKey("S"));
    holder.Save();
    EXPECT_EQ(SuperString("x", "S").STR, "it's \"quoted\"");
    EXPECT_EQ(stored(), json({{"S", "it's \"quoted\""}}));
    // With the key gone, Load must give the constructor's text, not the last one saved.
    store().deleteKey("S");
    holder.Load();
    EXPECT_EQ(holder.STR, "none");
}

}  // namespace

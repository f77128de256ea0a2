/*
 * Exercises the holders that keep a row, a growing list, a grid or a row of strings in memory,
 * with a separate store key for each element. Tests change a holder, then compare its memory with
 * the raw keys from stored(), and often build a second holder on the same name to see what a later
 * run would load. Set, Plus and SetAll touch memory alone until a save, while AddItem and the
 * AndSave calls write at once. Load throws unsaved changes away and takes the fallback for
 * elements without a key.
 */
#include <stdexcept>

#include "game/progress/supe_aray_string.h"
#include "game/progress/super_array2_int.h"
#include "game/progress/super_array_int.h"
#include "game/progress/super_array_int_list.h"
#include "tests/game/progress/progress_fixture.h"

using nlohmann::json;

namespace {

using ArrayHolders = ProgressTest;

TEST_F(ArrayHolders, SuperArrayIntKeysAndSaves) {
    store().setInt("PET1", 1);
    store().setInt("PET4", 9);  // beyond n: never read
    SuperArrayInt pets(4, 0, "PET");
    EXPECT_EQ(pets.NUM, (std::vector<int>{0, 1, 0, 0}));

    pets.Set(2, 1);
    pets.Plus(3, 5);
    // Saving one index writes PET2 alone; the 5 at index 3 reaches the store only with kAll.
    pets.Save(2);
    EXPECT_EQ(stored(), json({{"PET1", 1}, {"PET2", 1}, {"PET4", 9}}));
    pets.Save(SuperArrayInt::kAll);
    EXPECT_EQ(stored(), json({{"PET0", 0}, {"PET1", 1}, {"PET2", 1}, {"PET3", 5}, {"PET4", 9}}));

    pets.SetAll(7);
    EXPECT_EQ(pets.NUM, (std::vector<int>{7, 7, 7, 7}));
    // The sevens were never saved, so loading brings back the four stored values.
    pets.Load();
    EXPECT_EQ(pets.NUM, (std::vector<int>{0, 1, 1, 5}));
    pets.PlusAndSave(0, 2);
    pets.SetAndSave(1, -1);
    EXPECT_EQ(SuperArrayInt(4, 0, "PET").NUM, (std::vector<int>{2, -1, 1, 5}));
}

// AddItem writes the new element under A2 but stores no count. A later holder built with n = 2
// therefore stops at A1 and does not see the 8.
TEST_F(ArrayHolders, SuperArrayIntAddItemLastsOnlyForTheObject) {
    SuperArrayInt a(2, 3, "A");
    a.AddItem(8);
    EXPECT_EQ(a.N, 3);
    EXPECT_EQ(a.NUM, (std::vector<int>{3, 3, 8}));
    EXPECT_EQ(stored(), json({{"A2", 8}}));
    SuperArrayInt again(2, 3, "A");
    EXPECT_EQ(again.NUM, (std::vector<int>{3, 3}));
}

TEST_F(ArrayHolders, IndicesOutsideTheElementsThrow) {
    SuperArrayInt a(4, 0, "A");
    SuperArrayInt_List l(0, 0, "L");
    // This append is the one write that succeeds here, so its count and element are all the store
    // may hold at the end.
    l.AddItem(1);
    SuperArray2Int g(2, 3, 0, "G");
    SupeArayString s(2, "", "S");
    EXPECT_THROW(a.Get(4), std::out_of_range);
    EXPECT_THROW(a.Set(-1, 0), std::out_of_range);
    EXPECT_THROW(a.Save(-2), std::out_of_range);
    EXPECT_THROW(a.SetAndSave(4, 1), std::out_of_range);
    EXPECT_THROW(l.Get(1), std::out_of_range);
    EXPECT_THROW(l.Save(1), std::out_of_range);
    EXPECT_THROW(g.Get(2, 0), std::out_of_range);
    EXPECT_THROW(g.Set(0, 3, 1), std::out_of_range);
    EXPECT_THROW(g.CheckExits(-1, 0), std::out_of_range);
    EXPECT_THROW(s.Get(2), std::out_of_range);
    EXPECT_THROW(s.SetAndSave(-1, "x"), std::out_of_range);
    // Nothing out of range was written.
    EXPECT_EQ(stored(), json({{"LL", 1}, {"L0", 1}}));
}

TEST_F(ArrayHolders, SuperArrayIntListKeepsItsCount) {
    SuperArrayInt_List list(0, 0, "L");
    EXPECT_EQ(list.N.Get(), 0);
    EXPECT_EQ(list.N.KEY, "LL");
    list.AddItem(10);
    list.AddItem(20);
    list.AddItem(30);
    EXPECT_EQ(stored(), json({{"LL", 3}, {"L0", 10}, {"L1", 20}, {"L2", 30}}));
    EXPECT_EQ(SuperArrayInt_List(0, 0, "L").NUM, (std::vector<int>{10, 20, 30}));

    list.RemovebyIndex(0);
    // The later two moved down, the count is 2, and L2 stays in the store unread.
    EXPECT_EQ(stored(), json({{"LL", 2}, {"L0", 20}, {"L1", 30}, {"L2", 30}}));
    // Memory does not shrink either: NUM is now {20, 30, 30}, so the count N, not NUM.size(),
    // tells which elements are valid.
    EXPECT_EQ(list.NUM.size(), 3u);
    SuperArrayInt_List reread(0, 0, "L");
    EXPECT_EQ(reread.NUM, (std::vector<int>{20, 30}));

    // After a removal only the counted elements carry over into the grown list.
    list.AddItem(40);
    // The 40 lands at index 2, the count, and replaces the stale 30 rather than following it.
    EXPECT_EQ(list.NUM, (std::vector<int>{20, 30, 40}));
    EXPECT_EQ(SuperArrayInt_List(0, 0, "L").NUM, (std::vector<int>{20, 30, 40}));

    // The count key is the key written twice, for any key.
    SuperArrayInt_List ab(5, 0, "AB");
    EXPECT_EQ(ab.N.KEY, "ABAB");
    EXPECT_EQ(ab.NUM.size(), 5u);  // no stored count: the fallback n
}

TEST_F(ArrayHolders, SuperArrayIntListRemoveEdges) {
    struct Case {
        const char* name;
        int index;
        // Expected NUM, which stays three long even after a removal.
        std::vector<int> memory;
        int count;
    };
    const Case cases[] = {
        {"last index only lowers the count", 2, {1, 2, 3}, 2},
        {"middle index", 1, {1, 3, 3}, 2},
        {"negative index", -1, {1, 2, 3}, 3},
        {"index at the count", 3, {1, 2, 3}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the next list would load the previous case's count and append after its
        // elements.
        store().deleteAll();
        SuperArrayInt_List list(0, 0, "L");
        for (int v : {1, 2, 3}) list.AddItem(v);
        list.RemovebyIndex(c.index);
        EXPECT_EQ(list.NUM, c.memory);
        EXPECT_EQ(store().getInt("LL"), c.count);
        // L2 holds 3 in each case: a removal copies later elements down but neither clears nor
        // deletes the last key.
        EXPECT_EQ(store().getInt("L2"), 3);
    }
    store().deleteAll();
    SuperArrayInt_List empty(0, 0, "E");
    // Removing from an empty list must not even write a count.
    empty.RemovebyIndex(0);
    EXPECT_EQ(stored(), json::object());
}

TEST_F(ArrayHolders, SuperArrayIntListOperationsCoverTheCountedElements) {
    store().setInt("LL", 2);
    store().setInt("L1", 4);
    // The stored count of 2 wins over the n of 9, and L0, which has no key, takes the fallback -1.
    SuperArrayInt_List list(9, -1, "L");
    EXPECT_EQ(list.NUM, (std::vector<int>{-1, 4}));
    list.SetAll(6);
    list.Plus(1, 1);
    // L0 is still absent, so getInt returns the 0 passed to it; SetAll and Plus have written
    // nothing.
    EXPECT_EQ(store().getInt("L0", 0), 0);
    list.Save(SuperArrayInt_List::kAll);
    EXPECT_EQ(stored(), json({{"LL", 2}, {"L0", 6}, {"L1", 7}}));
    list.SetAndSave(0, 1);
    // Takes the stored 7 down to 0. The unsaved 50 set next is lost on Load, leaving {1, 0}.
    list.PlusAndSave(1, -7);
    list.Set(0, 50);
    list.Load();
    EXPECT_EQ(list.NUM, (std::vector<int>{1, 0}));
}

TEST_F(ArrayHolders, SuperArrayIntListNegativeStoredCountReadsAsEmpty) {
    store().setInt("LL", -3);
    SuperArrayInt_List list(0, 0, "L");
    EXPECT_EQ(list.N.Get(), 0);
    EXPECT_TRUE(list.NUM.empty());
    EXPECT_TRUE(eng::Log::contains("negative"));
    // The append starts from a count of zero, so it fills L0 and replaces the bad -3 with 1.
    list.AddItem(5);
    EXPECT_EQ(stored(), json({{"LL", 1}, {"L0", 5}}));
}

// A cell's key is row, name, column. The name in the middle keeps cells apart: row 2, column 10 is
// "2K10", while row 21, column 0 would be "21K0".
TEST_F(ArrayHolders, SuperArray2IntCellKeys) {
    store().setInt("2K10", 4);
    SuperArray2Int k(3, 11, 0, "K");
    EXPECT_EQ(k.Get(2, 10), 4);
    EXPECT_EQ(k.CellKey(2, 10), "2K10");

    SuperArray2Int s(2, 2, -1, "S");
    s.SetAndSave(0, 1, 5);
    // The cell has no key yet, so the sum starts from the fallback: -1 + 3 = 2.
    s.PlusAndSave(1, 0, 3);
    EXPECT_EQ(stored(), json({{"2K10", 4}, {"0S1", 5}, {"1S0", 2}}));
    s.SetAll(9);
    s.Plus(1, 1, 1);
    EXPECT_EQ(s.Get(1, 1), 10);
    // Only this cell's 10 is saved. After Load the 3 at (0, 0) is gone and that cell is back at
    // -1, since it never had a key, while the other two return to their stored 5 and 2.
    s.Save(1, 1);
    s.Set(0, 0, 3);
    s.Load();
    EXPECT_EQ(s.NUM, (std::vector<std::vector<int>>{{-1, 5}, {2, 10}}));
}

// CheckExits searches one row for a value and returns the column, or -1 when there is none. Column
// 0 is a valid hit, so a result must be compared with -1 and not treated as true or false.
TEST_F(ArrayHolders, SuperArray2IntCheckExits) {
    SuperArray2Int g(2, 4, 0, "G");
    g.Set(1, 1, 7);
    g.Set(1, 3, 7);
    EXPECT_EQ(g.CheckExits(1, 7), 1);  // the first match
    EXPECT_EQ(g.CheckExits(0, 7), -1);
    EXPECT_EQ(g.CheckExits(0, 0), 0);
}

TEST_F(ArrayHolders, SupeArayStringElements) {
    store().setString("name1", "stored");
    SupeArayString names(3, "?", "name");
    EXPECT_EQ(names.N, 3);
    EXPECT_EQ(names.Get(0), "?");
    EXPECT_EQ(names.Get(1), "stored");
    EXPECT_EQ(names.STRINGS[2].KEY, "name2");
    names.SetAndSave(2, "third");
    // Element 0 shows its fallback "?" but has no key, because building the holder writes nothing.
    EXPECT_EQ(stored(), json({{"name1", "stored"}, {"name2", "third"}}));
    EXPECT_EQ(SupeArayString(3, "?", "name").Get(2), "third");
}

}  // namespace

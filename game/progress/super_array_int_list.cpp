/*
 * Keeps a list of integers whose length is a saved value as well. The constructor reads the count
 * first, sizes the array by it and then loads the elements. Adding and removing update the count
 * in the store along with the elements, so the list comes back at its new length.
 */
#include "game/progress/super_array_int_list.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/progress/wrapping.h"

// N is built from the member KEY because the parameter has been moved from by then; this relies on
// KEY being declared before N. n counts only when no count is stored.
SuperArrayInt_List::SuperArrayInt_List(int n, int initv, std::string key)
    : NUM_DEFAULT(initv), KEY(std::move(key)), N(n, CountKey(KEY)) {
    // A negative count can only come from a damaged store; an array cannot have that length.
    if (N.NUM < 0) {
        eng::log("SuperArrayInt_List: the stored count " + std::to_string(N.NUM) + " under " +
                 N.KEY + " is negative; using 0");
        // Corrected in memory only; the stored count stays until the next change of the count
        // writes it.
        N.NUM = 0;
    }
    NUM.resize(static_cast<size_t>(N.NUM));
    Load();
}

void SuperArrayInt_List::SetAll(int x) {
    for (int i = 0; i < N.NUM; ++i) Set(i, x);
}

void SuperArrayInt_List::SetAndSave(int index, int x) {
    Set(index, x);
    Save(index);
}

void SuperArrayInt_List::Plus(int index, int x) {
    Set(index, wrappingAdd(Get(index), x));
}

void SuperArrayInt_List::PlusAndSave(int index, int x) {
    Plus(index, x);
    Save(index);
}

void SuperArrayInt_List::Save(int index) const {
    auto& prefs = eng::Prefs::current();
    if (index == kAll) {
        for (int i = 0; i < N.NUM; ++i) prefs.setInt(ElementKey(i), Get(i));
        return;
    }
    prefs.setInt(ElementKey(index), Get(index));
}

void SuperArrayInt_List::Load() {
    auto& prefs = eng::Prefs::current();
    for (int i = 0; i < N.NUM; ++i) Set(i, prefs.getInt(ElementKey(i), NUM_DEFAULT));
}

void SuperArrayInt_List::AddItem(int value) {
    // Example: count 2 with an array still 3 long after a removal. The count becomes 3, the array
    // is cut to 2, and the value goes in at index 2.
    N.PlusAndSave(1);
    // After a removal the array is longer than the count: only the counted elements carry over.
    NUM.resize(static_cast<size_t>(N.NUM - 1));
    NUM.push_back(value);
    Save(N.NUM - 1);
}

void SuperArrayInt_List::RemovebyIndex(int index) {
    const int count = N.NUM;
    if (count < 1 || index < 0 || index >= count) return;
    // Runs upward so that each element is read before it is overwritten. Removing index 1 from 10,
    // 20, 30, 40 gives 10, 30, 40, 40, and the count of 3 then hides the last one. Removing the
    // last element skips the loop.
    for (int i = index; i <= count - 2; ++i) {
        Set(i, Get(i + 1));
        Save(i);
    }
    N.SetAndSave(count - 1);
}

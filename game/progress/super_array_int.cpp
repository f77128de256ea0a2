/*
 * Keeps an array of integers in step with numbered keys of the preferences store. The constructor
 * sizes the array and loads it, and the saving methods change one element in memory and then write
 * that element alone.
 */
#include "game/progress/super_array_int.h"

#include <utility>

#include "engine/prefs/prefs.h"
#include "game/progress/wrapping.h"

SuperArrayInt::SuperArrayInt(int n, int initv, std::string key)
    : NUM(static_cast<size_t>(n)), NUM_DEFAULT(initv), KEY(std::move(key)), N(n) {
    Load();
}

void SuperArrayInt::SetAll(int x) {
    for (int i = 0; i < N; ++i) Set(i, x);
}

void SuperArrayInt::SetAndSave(int index, int x) {
    Set(index, x);
    Save(index);
}

void SuperArrayInt::Plus(int index, int x) {
    Set(index, wrappingAdd(Get(index), x));
}

void SuperArrayInt::PlusAndSave(int index, int x) {
    Plus(index, x);
    Save(index);
}

void SuperArrayInt::Save(int index) const {
    auto& prefs = eng::Prefs::current();
    // Must be tested before the single write below, where Get(-1) would throw.
    if (index == kAll) {
        for (int i = 0; i < N; ++i) prefs.setInt(ElementKey(i), Get(i));
        return;
    }
    prefs.setInt(ElementKey(index), Get(index));
}

void SuperArrayInt::Load() {
    auto& prefs = eng::Prefs::current();
    for (int i = 0; i < N; ++i) Set(i, prefs.getInt(ElementKey(i), NUM_DEFAULT));
}

void SuperArrayInt::AddItem(int value) {
    // N and the array grow together because the loops here run to N. With four elements the new
    // one gets index 4, which is then N - 1.
    N += 1;
    NUM.push_back(value);
    Save(N - 1);
}

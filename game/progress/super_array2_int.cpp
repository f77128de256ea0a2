/*
 * Loads, changes and saves a grid of integers with one stored entry per cell. The constructor
 * sizes the grid and then loads it; later changes stay in memory until a saving method writes the
 * cell concerned.
 */
#include "game/progress/super_array2_int.h"

#include <utility>

#include "engine/prefs/prefs.h"
#include "game/progress/wrapping.h"

SuperArray2Int::SuperArray2Int(int x, int y, int initv, std::string key)
    : NUM(static_cast<size_t>(x), std::vector<int>(static_cast<size_t>(y))),
      NUM_DEFAULT(initv),
      KEY(std::move(key)),
      X(x),
      Y(y) {
    // Load runs over X, Y and KEY and assigns into existing cells, so it must come after all of
    // them are set up.
    Load();
}

void SuperArray2Int::SetAll(int val) {
    for (auto& row : NUM)
        for (int& c : row) c = val;
}

void SuperArray2Int::SetAndSave(int x, int y, int val) {
    Set(x, y, val);
    Save(x, y);
}

void SuperArray2Int::Plus(int x, int y, int val) {
    // Wraps past the int limits instead of overflowing, and leaves the store alone.
    Set(x, y, wrappingAdd(Get(x, y), val));
}

void SuperArray2Int::PlusAndSave(int x, int y, int val) {
    Plus(x, y, val);
    Save(x, y);
}

void SuperArray2Int::Save(int x, int y) const {
    eng::Prefs::current().setInt(CellKey(x, y), Get(x, y));
}

void SuperArray2Int::Load() {
    auto& prefs = eng::Prefs::current();
    for (int x = 0; x < X; ++x)
        for (int y = 0; y < Y; ++y) Set(x, y, prefs.getInt(CellKey(x, y), NUM_DEFAULT));
}

int SuperArray2Int::CheckExits(int x, int val) const {
    // A bad row throws, so -1 can only mean that the value is absent from a real row.
    const auto& row = NUM.at(static_cast<size_t>(x));
    for (size_t y = 0; y < row.size(); ++y)
        if (row[y] == val) return static_cast<int>(y);
    return -1;
}

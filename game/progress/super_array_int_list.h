#pragma once
// A saved list of integers whose count is saved too: element i lives under KEY followed by i,
// the count under KEY written twice ("AB" -> count key ABAB).
//
// RemovebyIndex shifts the later elements down and lowers the count, but leaves the last
// element's key in the store and the in-memory array at its length; only the first N.NUM
// elements count. An index outside the array is a caller error and throws std::out_of_range.

#include <string>
#include <vector>

#include "game/progress/super_int.h"

class SuperArrayInt_List {
  public:
    static constexpr int kAll = -1;

    std::vector<int> NUM;
    int NUM_DEFAULT;
    std::string KEY;
    SuperInt N;  // the element count, itself saved

    SuperArrayInt_List(int n, int initv, std::string key);

    int Get(int index) const { return NUM.at(static_cast<size_t>(index)); }
    void Set(int index, int x) { NUM.at(static_cast<size_t>(index)) = x; }
    void SetAll(int x);
    void SetAndSave(int index, int x);
    void Plus(int index, int x);
    void PlusAndSave(int index, int x);
    // kAll writes elements 0 ... N.NUM - 1 in rising order; any other index that element.
    void Save(int index) const;
    // Reads elements 0 ... N.NUM - 1 (the count itself is read only when constructed).
    void Load();
    // Appends `value`, writing the new count and then the element.
    void AddItem(int value);
    // Removes one element; does nothing for an index outside 0 ... N.NUM - 1.
    void RemovebyIndex(int index);

    std::string ElementKey(int index) const { return KEY + std::to_string(index); }
    static std::string CountKey(const std::string& key) { return key + key; }
};

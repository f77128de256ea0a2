#pragma once
// A saved array of integers: element i lives under KEY followed by i ("PET" -> PET0 ... PET3).
// The element count is not stored: an array grown by AddItem reads back only its first N
// elements when constructed again with the same n.
//
// An index outside the elements is a caller error and throws std::out_of_range.

#include <string>
#include <vector>

class SuperArrayInt {
  public:
    // Passed to Save: write every element.
    static constexpr int kAll = -1;

    std::vector<int> NUM;
    int NUM_DEFAULT;
    std::string KEY;
    int N;  // element count

    SuperArrayInt(int n, int initv, std::string key);

    int Get(int index) const { return NUM.at(static_cast<size_t>(index)); }
    void Set(int index, int x) { NUM.at(static_cast<size_t>(index)) = x; }
    void SetAll(int x);
    void SetAndSave(int index, int x);
    void Plus(int index, int x);
    void PlusAndSave(int index, int x);
    // kAll writes elements 0 ... N - 1 in rising order; any other index writes that element.
    void Save(int index) const;
    void Load();
    // Appends `value` and writes it (the count itself stays in memory).
    void AddItem(int value);

    std::string ElementKey(int index) const { return KEY + std::to_string(index); }
};

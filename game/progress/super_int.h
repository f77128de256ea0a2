#pragma once
// A saved integer: bound to one key of the preferences store, read when constructed, kept in
// memory, and written back only by the saving operations.

#include <string>

class SuperInt {
  public:
    int NUM;          // the working value
    int NUM_DEFAULT;  // used when the key was never written
    std::string KEY;

    SuperInt(int initv, std::string key);

    int Get() const { return NUM; }
    void Set(int x) { NUM = x; }
    void SetAndSave(int x);
    void Plus(int x);
    void PlusAndSave(int x);
    void Save() const;
    void Load();
};

#pragma once
// A saved float, with the rules of SuperInt. `Set` and `Plus` take whole numbers; the saving
// forms take floats.

#include <string>

class SuperFloat {
  public:
    float NUM;
    float NUM_DEFAULT;
    std::string KEY;

    SuperFloat(float initv, std::string key);

    float Get() const { return NUM; }
    void Set(int x) { NUM = static_cast<float>(x); }
    void SetAndSave(float x);
    void Plus(int x) { NUM += static_cast<float>(x); }
    void PlusAndSave(float x);
    void Save() const;
    void Load();
};

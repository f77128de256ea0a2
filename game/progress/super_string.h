#pragma once
// A saved text, with the rules of SuperInt. Callers read `STR` directly.

#include <string>

class SuperString {
  public:
    std::string STR;
    std::string STR_DEFAULT;
    std::string KEY;

    SuperString(std::string initv, std::string key);

    void Set(std::string x) { STR = std::move(x); }
    void Save() const;
    void Load();
};

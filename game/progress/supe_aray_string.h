#pragma once
// A saved array of texts: element i is a SuperString under the key followed by i. An index
// outside the elements is a caller error and throws std::out_of_range.

#include <string>
#include <vector>

#include "game/progress/super_string.h"

class SupeArayString {
  public:
    int N;
    std::vector<SuperString> STRINGS;

    SupeArayString(int n, const std::string& initv, const std::string& key);

    const std::string& Get(int index) const { return STRINGS.at(static_cast<size_t>(index)).STR; }
    void SetAndSave(int index, std::string x);
};

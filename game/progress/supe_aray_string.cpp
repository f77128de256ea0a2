/*
 * Builds one SuperString per element, each loading itself from its own numbered key, and saves
 * elements one at a time.
 */
#include "game/progress/supe_aray_string.h"

#include <utility>

SupeArayString::SupeArayString(int n, const std::string& initv, const std::string& key) : N(n) {
    STRINGS.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) STRINGS.emplace_back(initv, key + std::to_string(i));
}

void SupeArayString::SetAndSave(int index, std::string x) {
    // A bad index throws here, before anything is changed or written.
    SuperString& element = STRINGS.at(static_cast<size_t>(index));
    element.Set(std::move(x));
    element.Save();
}

/*
 * Ties a text to one preferences key, loading it when constructed and writing it on Save.
 */
#include "game/progress/super_string.h"

#include <utility>

#include "engine/prefs/prefs.h"

// STR is declared first, so it copies initv before STR_DEFAULT moves it away.
SuperString::SuperString(std::string initv, std::string key)
    : STR(initv), STR_DEFAULT(std::move(initv)), KEY(std::move(key)) {
    Load();
}

void SuperString::Save() const {
    eng::Prefs::current().setString(KEY, STR);
}

void SuperString::Load() {
    STR = eng::Prefs::current().getString(KEY, STR_DEFAULT);
}

/*
 * Ties an integer to one preferences key: loaded when constructed, changed in memory, written by
 * the saving calls.
 */
#include "game/progress/super_int.h"

#include <utility>

#include "engine/prefs/prefs.h"
#include "game/progress/wrapping.h"

SuperInt::SuperInt(int initv, std::string key)
    : NUM(initv), NUM_DEFAULT(initv), KEY(std::move(key)) {
    // Load falls back on NUM_DEFAULT, so that and KEY must be set first.
    Load();
}

void SuperInt::SetAndSave(int x) {
    Set(x);
    Save();
}

void SuperInt::Plus(int x) {
    // Adding 1 to 2147483647 gives -2147483648 rather than undefined behaviour.
    NUM = wrappingAdd(NUM, x);
}

void SuperInt::PlusAndSave(int x) {
    Plus(x);
    Save();
}

void SuperInt::Save() const {
    eng::Prefs::current().setInt(KEY, NUM);
}

void SuperInt::Load() {
    NUM = eng::Prefs::current().getInt(KEY, NUM_DEFAULT);
}

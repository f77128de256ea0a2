/*
 * Ties a float to one preferences key, loading it when constructed and writing it on each saving
 * call.
 */
#include "game/progress/super_float.h"

#include <utility>

#include "engine/prefs/prefs.h"

SuperFloat::SuperFloat(float initv, std::string key)
    : NUM(initv), NUM_DEFAULT(initv), KEY(std::move(key)) {
    Load();
}

void SuperFloat::SetAndSave(float x) {
    // Assigned directly because Set takes an int and would turn 1.5 into 1.
    NUM = x;
    Save();
}

void SuperFloat::PlusAndSave(float x) {
    NUM += x;
    Save();
}

void SuperFloat::Save() const {
    eng::Prefs::current().setFloat(KEY, NUM);
}

void SuperFloat::Load() {
    NUM = eng::Prefs::current().getFloat(KEY, NUM_DEFAULT);
}

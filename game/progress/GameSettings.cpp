/*
 * Copies the settings between a plain struct and the preferences store, under the same six keys
 * both ways, with switches kept as integers.
 */
#include "game/progress/GameSettings.h"

#include <algorithm>

#include "engine/prefs/prefs.h"

GameSettings GameSettings::load() {
    const eng::Prefs& p = eng::Prefs::current();
    GameSettings s;
    // Any nonzero number means on; these literal fallbacks repeat the struct's initial values, so
    // change both together.
    s.music = p.getInt(kMusicKey, 1) != 0;
    s.sound = p.getInt(kSoundKey, 1) != 0;
    s.fullscreen = p.getInt(kFullscreenKey, 0) != 0;
    s.leftHanded = p.getInt(kLeftHandedKey, 0) != 0;
    // The fallback is the struct's own 100; a stored 0 becomes 60, and 500 becomes 160.
    s.touchSize = std::clamp(p.getInt(kTouchSizeKey, s.touchSize), kTouchSizeMin, kTouchSizeMax);
    s.touchOpacity =
        std::clamp(p.getInt(kTouchOpacityKey, s.touchOpacity), kTouchOpacityMin, kTouchOpacityMax);
    return s;
}

void GameSettings::save() const {
    eng::Prefs& p = eng::Prefs::current();
    p.setInt(kMusicKey, music);
    p.setInt(kSoundKey, sound);
    p.setInt(kFullscreenKey, fullscreen);
    p.setInt(kLeftHandedKey, leftHanded);
    p.setInt(kTouchSizeKey, touchSize);
    p.setInt(kTouchOpacityKey, touchOpacity);
}

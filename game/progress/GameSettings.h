#pragma once
// The player's settings, kept in the preferences store so they hold from one launch to the
// next: the music and sound switches, fullscreen, and the touch controls' size, opacity and
// side. Values read back are clamped to what the settings panel can set, so an edited or
// damaged store never gives controls of zero size.

#include <string_view>

struct GameSettings {
    static constexpr int kTouchSizeMin = 60, kTouchSizeMax = 160;        // percent of the layout
    static constexpr int kTouchOpacityMin = 20, kTouchOpacityMax = 100;  // percent
    static constexpr int kStep = 10;

    bool music = true;
    bool sound = true;
    bool fullscreen = false;
    bool leftHanded = false;  // the stick on the right, the buttons on the left
    int touchSize = 100;
    int touchOpacity = 50;

    // From the current store (eng::Prefs::current()); defaults for what it does not hold.
    static GameSettings load();
    void save() const;

    static constexpr std::string_view kMusicKey = "SettingMusic", kSoundKey = "SettingSound",
                                      kFullscreenKey = "SettingFullscreen",
                                      kLeftHandedKey = "SettingLeftHanded",
                                      kTouchSizeKey = "SettingTouchSize",
                                      kTouchOpacityKey = "SettingTouchOpacity";
};

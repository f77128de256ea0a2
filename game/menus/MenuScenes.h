#pragma once
// Scene names and the one way the menus change scene: fade to black at speed 1, then load.

#include <functional>
#include <string>

#include "game/roles/GameNames.h"

namespace menu_scenes {

inline constexpr const char* kMainMenu = game_names::kMainMenuScene;
inline constexpr const char* kMapSelect = game_names::kMapSelectScene;
inline constexpr const char* kGamePlay = game_names::kGamePlayScene;

// Ignored while a fade is already under way (a double tap changes scene once).
void fadeTo(const std::string& scene);

// Whether the content holds the level's map (a level without one is never offered).
bool levelExists(int level);

}  // namespace menu_scenes

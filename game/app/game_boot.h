#pragma once
// Start-up shared by the game and the simulator, so both run the same world: the physics
// layers, the preferences store, the random seed, the engine systems, and the scenes.
//
// Scenes: a name is first looked up among the scenes made in code (the simulator's map
// scene), then as content (assets/scenes/<Name>.json). The game starts in "MainMenu" (in
// "GamePlay" when it is given a map to play).

#include <cstdint>
#include <string>

#include "engine/core/runtime.h"
#include "game/roles/GameNames.h"

namespace game {

struct BootOptions {
    // The preferences database; empty: the per-user data folder. ":memory:" keeps nothing.
    std::string prefsPath;
    uint64_t seed = 1;
};

void bootGame(eng::Runtime& rt, const BootOptions& options);

// Opens the preferences store of BootOptions::prefsPath. Without a usable data folder the
// store lives in memory, and the log and the screen say that progress is lost at exit.
void openPreferences(const std::string& prefsPath);

// The play scene, the level map and the scene a plain map file runs in.
inline constexpr const char* kMainMenuScene = game_names::kMainMenuScene;
inline constexpr const char* kPlayScene = game_names::kGamePlayScene;
inline constexpr const char* kMapScene = game_names::kMapSelectScene;
inline constexpr const char* kFileScene = "MapFile";

// Makes a map file the level content: the play scene builds it instead of the chosen level's
// resource (as that level: its number still counts), and kFileScene is the map file alone. Either
// gets a camera seeing the whole map when nothing else brings one.
void registerMapFileScene(eng::Runtime& rt, const std::string& mapFile);

// Why a map file cannot be played (it cannot be read or built), empty when it can. After
// bootGame: the layers and classes must be in place. Both programs make it a usage error.
std::string checkMapFile(const std::string& path);

// Chooses the level that the play scene builds (1 ... 32).
void chooseLevel(int level);

}  // namespace game

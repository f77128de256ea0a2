#pragma once
// The fixed names the game's code shares with its content, spelled as content spells them:
// physics layers (assets/layers.json), tags (set by the recipes), and scenes
// (assets/scenes/<Name>.json). docs/glossary.md lists what else must keep its name.

namespace game_names {

// Physics layers.
inline constexpr const char* kPlayerLayer = "Player";
inline constexpr const char* kEnemyLayer = "Enemy";
inline constexpr const char* kGroundLayer = "Ground";
inline constexpr const char* kTrapLayer = "Trap";
inline constexpr const char* kDecoLayer = "Deco";

// Tags.
inline constexpr const char* kHeroTag = "Player";
inline constexpr const char* kEnemyTag = "Enemy";

// Scenes.
inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kMapSelectScene = "MapSelect";
inline constexpr const char* kGamePlayScene = "GamePlay";

}  // namespace game_names

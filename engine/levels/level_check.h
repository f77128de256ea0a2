#pragma once
// Checks level content before anyone plays it: the Tiled fields that the game and Tiled's own
// tools need, the files a map names, and everything building the map would meet (classes,
// fields, value types, references). Each fault is one line naming the file, the object and the
// field:
//     assets/Prefabs/GameManager_1_1.tmj: object 12 'Door': Door.m_newPos: no object 99
// Templates and recipes come from MapBuilder::contentResources().

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/resources.h"
#include "engine/levels/map_builder.h"

namespace eng {

class LevelCheck {
  public:
    // A .tmj map or a .tj template (any other file: no faults). A map may lie outside the
    // content root (test fixtures); what it refers to must lie inside.
    static std::vector<std::string> file(const std::filesystem::path& file);
    // Every .tmj and .tj below a folder, sorted by path; `files` counts what was checked.
    static std::vector<std::string> folder(const std::filesystem::path& folder,
                                           int* files = nullptr);

    // The game's own rules for a map (a hero, a goal, ...), run on what the check could build.
    // The engine knows no game classes: the level checker sets them.
    using MapRules = std::function<std::vector<std::string>(
        const std::filesystem::path& file, const TiledMap& map, const MapBuilder::Checked& built)>;
    static void setMapRules(MapRules rules);

    // Only the format: the fields Tiled's renderer needs on the map, its layers and tilesets,
    // and that every image a tileset or image layer names exists. `file` is the map's path.
    static std::vector<std::string> format(const nlohmann::json& map,
                                           const std::filesystem::path& file,
                                           const Resources& resources);
};

}  // namespace eng

#pragma once
// The "objects" tileset (assets/tilesets/objects.tsj + objects/<Template>.png, committed): one
// picture per placeable template, the first frame of its class's idle state (the animator's
// entry state, else the recipe's own sprite), so Tiled and its renderer draw every placed
// object as its sprite. Templates become tile objects of it.
//
// The tileset anchors tile objects at their centre, and each picture is padded so that the
// object's origin is the picture's centre: a template's point, and every object placed from
// it, keeps its coordinates, and the sprite shows where the game draws it. Templates whose
// class draws no sprite in the level (managers, backdrops, screen panels) and area templates
// stay as they are.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/artc/diagnostics.h"
#include "tools/artc/image.h"
#include "tools/artc/palette.h"

namespace artc {

inline constexpr const char* kObjectTilesetName = "objects";

struct ObjectPicture {
    std::string templateName;  // "SnailEnemy" for templates/SnailEnemy.tj
    Image image;
};

struct ObjectTileset {
    std::vector<ObjectPicture> pictures;  // by template name; tile id = index
};

// Reads <src>/templates, <src>/recipes, <src>/animators and the art sources of <src>/art.
ObjectTileset buildObjectTileset(const std::filesystem::path& src, const Palette& palette,
                                 Diagnostics& diag);
nlohmann::json objectTilesetJson(const ObjectTileset& tileset);
// `tmpl` (a template file's JSON) as a tile object of the tileset when it has a picture.
nlohmann::json templateWithPicture(nlohmann::json tmpl, const std::string& templateName,
                                   const ObjectTileset& tileset);
// Writes <src>/tilesets/objects.tsj and its pictures, and rewrites the templates that changed.
bool writeObjectTileset(const ObjectTileset& tileset, const std::filesystem::path& src,
                        Diagnostics& diag);

}  // namespace artc

#pragma once
// Reads Tiled files into plain data. Every failure comes back as an error value naming the
// file, the object (id and name) or layer where there is one, and the field:
//     "assets/Prefabs/GameManager_1_1.tmj: object 12 'Door': property m_newPos: no object 99"
// Covered: missing files, malformed JSON, missing required fields, wrong types, unknown
// templates, gids outside every tileset, duplicate object ids and object properties naming
// objects the map does not have. Referenced files (tilesets, templates) are resolved relative
// to the file that names them and must lie inside the content root.
//
// Templates: a templated object starts as a copy of the template's object; the map object's own
// fields replace the template's (id, x and y always come from the map), and properties merge by
// name. A tile template's gid is translated to the map's gid of the same tileset (the tileset is
// added to the map when the map does not list it).

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/content/resources.h"
#include "engine/content/result.h"
#include "engine/content/tiled_map.h"

namespace eng {

struct TiledTemplate {
    TiledObject object;  // pixel values as written; world values are left at 0 (no map yet)
    bool hasTileset = false;
    TiledTileset tileset;  // the tileset the object's gid refers to, when hasTileset
};

// name: resource name without extension ("Prefabs/GameManager_1_1" -> <root>/....tmj).
Result<TiledMap> readMap(const Resources& resources, std::string_view name);
// A map file given by path (it must lie inside the root).
Result<TiledMap> readMapFile(const Resources& resources, const std::filesystem::path& file);
// A map whose text is already in memory; `file` is where it lives (for references and errors).
Result<TiledMap> parseMap(const Resources& resources, std::string_view text,
                          const std::filesystem::path& file);
// The same for the level checker: a fault of one object is added to `faults` and the object
// read as a bare marker (a bad reference as none), so that every such fault is reported.
// Faults of the map as a whole still end the reading.
Result<TiledMap> parseMapCollecting(const Resources& resources, std::string_view text,
                                    const std::filesystem::path& file,
                                    std::vector<std::string>& faults);

// name: resource name without extension ("Templates/Door" -> <root>/Templates/Door.tj).
Result<TiledTemplate> readTemplate(const Resources& resources, std::string_view name);

// An external tileset (.tsj) by resource name, with the firstgid a map would give it.
Result<TiledTileset> readTileset(const Resources& resources, std::string_view name,
                                 std::uint32_t firstgid = 1);

}  // namespace eng

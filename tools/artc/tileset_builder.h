#pragma once
// World tilesets: assets/art/tilesets/<theme>.txt (sprite format, one 16x16 frame per tile,
// "type" naming the tile's class) becomes <theme>.png + <theme>.tsj, a Tiled JSON tileset that
// opens straight from assets/tilesets/. Every theme has the same tile layout, so a map can
// change theme by changing its tileset alone; tile 1 (local id 0) is plain solid ground.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/artc/diagnostics.h"
#include "tools/artc/image.h"
#include "tools/artc/palette.h"

namespace artc {

inline constexpr int kTileSize = 16;
inline constexpr int kTilesetColumns = 8;
inline constexpr int kTilesPerTheme = 24;
// Tiles of this type are written with the property collision=false.
inline constexpr const char* kDecoType = "deco";

struct Tileset {
    std::string theme;
    Image sheet;
    std::vector<std::string> types;
};

Tileset buildTileset(const std::string& sourcePath, const Palette& palette, Diagnostics& diag);
nlohmann::json tilesetJson(const Tileset& tileset);
bool writeTileset(const Tileset& tileset, const std::string& outDir, Diagnostics& diag);
// The theme sources of a folder (every .txt not starting with '_'), sorted.
std::vector<std::string> findTilesetSources(const std::string& dir);

}  // namespace artc

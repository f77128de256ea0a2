/*
 * Packs one theme's tile frames into a sheet and writes it with a JSON description. buildTileset
 * loads the source and pastes frame i into cell i, tilesetJson describes the sheet and the typed
 * tiles, and writeTileset saves both. A frame's index is its tile's local id throughout, so a
 * frame of the wrong size leaves its cell alone instead of shifting later ones. Source faults go
 * to diag and a Tileset still comes back, so the result alone does not show that it is complete.
 */
#include "tools/artc/tileset_builder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tools/artc/png_file.h"
#include "tools/artc/sprite_source.h"
#include "tools/artc/tiled_json.h"

namespace fs = std::filesystem;

namespace artc {

std::vector<std::string> findTilesetSources(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list through ec, not an exception. Directory
    // order is unspecified, hence the sort below.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const auto name = entry.path().filename().string();
        if (entry.path().extension() == ".txt" && name[0] != '_')
            out.push_back(entry.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

Tileset buildTileset(const std::string& sourcePath, const Palette& palette, Diagnostics& diag) {
    Tileset ts;
    ts.theme = fs::path(sourcePath).stem().string();
    SpriteSource src = loadSprite(sourcePath, palette, diag);
    if (static_cast<int>(src.frames.size()) != kTilesPerTheme)
        diag.error(sourcePath, "has " + std::to_string(src.frames.size()) + " tiles, a theme has " +
                                   std::to_string(kTilesPerTheme));
    // Rounds up so that a part-filled last row still fits: (24 + 8 - 1) / 8 = 3 rows, a sheet of
    // 128 by 48 pixels.
    const int rows = (kTilesPerTheme + kTilesetColumns - 1) / kTilesetColumns;
    ts.sheet = Image(kTilesetColumns * kTileSize, rows * kTileSize);
    ts.types.assign(kTilesPerTheme, "");
    // Frames past the last tile id are dropped; with too few, the remaining ids keep an empty
    // type.
    for (size_t i = 0; i < src.frames.size() && i < kTilesPerTheme; ++i) {
        const Image& tile = src.frames[i];
        if (tile.w != kTileSize || tile.h != kTileSize) {
            diag.error(sourcePath, "tile " + std::to_string(i) + " is " + std::to_string(tile.w) +
                                       "x" + std::to_string(tile.h) + ", tiles are 16x16");
            continue;
        }
        // Cells fill row by row: tile 10 is column 2, row 1, pasted at (32, 16).
        const int col = static_cast<int>(i) % kTilesetColumns;
        const int row = static_cast<int>(i) / kTilesetColumns;
        paste(ts.sheet, tile, col * kTileSize, row * kTileSize);
        ts.types[i] = src.frameTypes[i];
    }
    return ts;
}

nlohmann::json tilesetJson(const Tileset& ts) {
    nlohmann::json tiles = nlohmann::json::array();
    for (size_t i = 0; i < ts.types.size(); ++i) {
        if (ts.types[i].empty()) continue;
        nlohmann::json tile = {{"id", i}, {"type", ts.types[i]}};
        // Decorations never collide, even when drawn on a layer that does.
        if (ts.types[i] == kDecoType)
            tile["properties"] = {{{"name", "collision"}, {"type", "bool"}, {"value", false}}};
        tiles.push_back(tile);
    }
    return {{"type", "tileset"},
            {"version", "1.8"},
            {"tiledversion", "1.8.2"},
            {"name", ts.theme},
            {"tilewidth", kTileSize},
            {"tileheight", kTileSize},
            {"tilecount", kTilesPerTheme},
            {"columns", kTilesetColumns},
            {"margin", 0},
            {"spacing", 0},
            {"image", ts.theme + ".png"},
            {"imagewidth", ts.sheet.w},
            {"imageheight", ts.sheet.h},
            {"tiles", tiles}};
}

bool writeTileset(const Tileset& ts, const std::string& outDir, Diagnostics& diag) {
    fs::create_directories(outDir);
    // The sheet goes first, so when it cannot be saved no new .tsj is written that names it.
    if (!savePng(ts.sheet, (fs::path(outDir) / (ts.theme + ".png")).string(), diag)) return false;
    const auto jsonPath = fs::path(outDir) / (ts.theme + ".tsj");
    std::ofstream out(jsonPath);
    out << tiledJson(tilesetJson(ts));
    // A failed open also leaves the stream in a failed state, so this test covers it too.
    if (!out) diag.error(jsonPath.string(), "cannot be written");
    return static_cast<bool>(out);
}

}  // namespace artc

// The tilesets under assets/tilesets/ are committed so that Tiled opens the maps straight from
// the source tree; they must never drift from the sources that draw them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/content/map_reader.h"
#include "engine/content/tile_collision.h"
#include "tools/artc/png_file.h"
#include "tools/artc/tiled_json.h"
#include "tools/artc/tileset_builder.h"

using namespace artc;
namespace fs = std::filesystem;

namespace {
const std::string kSourceDir = LEAPLING_SOURCE_DIR "/assets/art/tilesets";
const std::string kCommittedDir = LEAPLING_SOURCE_DIR "/assets/tilesets";
constexpr size_t kThemeCount = 8;
}  // namespace

TEST(ArtTilesets, CommittedFilesEqualWhatTheSourcesBuild) {
    Diagnostics diag;
    const Palette palette = Palette::load(LEAPLING_SOURCE_DIR "/assets/art/palette.txt", diag);
    const auto sources = findTilesetSources(kSourceDir);
    ASSERT_EQ(sources.size(), kThemeCount);
    for (const auto& source : sources) {
        const Tileset built = buildTileset(source, palette, diag);
        ASSERT_TRUE(diag.ok()) << diag.errors[0];
        const auto committed = loadPng(kCommittedDir + "/" + built.theme + ".png", diag);
        ASSERT_TRUE(committed) << diag.errors[0] << " (run the leapling-art-sources target)";
        EXPECT_EQ(committed->w, built.sheet.w) << built.theme;
        EXPECT_EQ(committed->h, built.sheet.h) << built.theme;
        EXPECT_TRUE(*committed == built.sheet)
            << built.theme << ".png differs from its source; run the leapling-art-sources target";

        std::ifstream tsj(kCommittedDir + "/" + built.theme + ".tsj");
        ASSERT_TRUE(tsj) << built.theme << ".tsj is missing";
        const std::string text{std::istreambuf_iterator<char>(tsj), {}};
        EXPECT_EQ(text, tiledJson(tilesetJson(built))) << built.theme << ".tsj";
    }
}

TEST(ArtTilesets, FirstTileOfEveryThemeIsPlainSolidGround) {
    Diagnostics diag;
    const Palette palette = Palette::load(LEAPLING_SOURCE_DIR "/assets/art/palette.txt", diag);
    for (const auto& source : findTilesetSources(kSourceDir)) {
        const Tileset ts = buildTileset(source, palette, diag);
        ASSERT_TRUE(diag.ok()) << diag.errors[0];
        const auto json = tilesetJson(ts);
        EXPECT_EQ(json["tilewidth"], 16);
        EXPECT_EQ(json["tileheight"], 16);
        EXPECT_EQ(json["image"], ts.theme + ".png");
        EXPECT_EQ(ts.types[0], "solid") << ts.theme;
        // Solid ground hides everything behind it: no transparent pixel in tile 1.
        for (int y = 0; y < kTileSize; ++y)
            for (int x = 0; x < kTileSize; ++x)
                ASSERT_EQ(ts.sheet.at(x, y).a, 255) << ts.theme << " at " << x << "," << y;
    }
}

// The engine reads each committed tileset as a map would, and a decoration placed on a
// colliding layer stays walk-through while the ground beside it collides, and a plank is a
// one-way board rather than solid ground.
TEST(ArtTilesets, EngineReadsThemAndDecorationsNeverCollide) {
    const eng::Resources resources(LEAPLING_SOURCE_DIR "/assets");
    for (const auto& source : findTilesetSources(kSourceDir)) {
        const std::string theme = fs::path(source).stem().string();
        auto tileset = eng::readTileset(resources, "tilesets/" + theme);
        ASSERT_TRUE(tileset) << tileset.error();
        EXPECT_TRUE(fs::exists(tileset->imagePath)) << theme;

        // One row: top ground (id 2), bush (16), one-way plank (12), bricks (14), vine (23).
        const std::string map = R"({"type": "map", "orientation": "orthogonal", "infinite": false,
            "width": 5, "height": 1, "tilewidth": 16, "tileheight": 16,
            "tilesets": [{"firstgid": 1, "source": "../tilesets/)" +
                                theme + R"(.tsj"}],
            "layers": [{"type": "tilelayer", "id": 1, "name": "Ground", "width": 5, "height": 1,
                        "data": [3, 17, 13, 15, 24],
                        "properties": [{"name": "collision", "type": "string", "value": "Ground"}]}]})";
        auto parsed = eng::parseMap(resources, map,
                                    fs::path(LEAPLING_SOURCE_DIR "/assets/Prefabs/probe.tmj"));
        ASSERT_TRUE(parsed) << parsed.error();
        ASSERT_EQ(parsed->layers.size(), 1u);
        EXPECT_EQ(eng::solidCells(parsed.value(), parsed->layers[0]),
                  (std::vector<bool>{true, false, false, true, false}))
            << theme;
        EXPECT_EQ(eng::plankBoxes(parsed.value(), parsed->layers[0]).size(), 1u) << theme;
    }
}

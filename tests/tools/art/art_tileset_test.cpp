// The tilesets under assets/tilesets/ are committed so that Tiled opens the maps straight from
// the source tree; they must never drift from the sources that draw them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tools/artc/png_file.h"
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
        EXPECT_EQ(nlohmann::json::parse(tsj), tilesetJson(built)) << built.theme << ".tsj";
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

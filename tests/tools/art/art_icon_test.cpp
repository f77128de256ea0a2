// The game's icon: built from its text source at every installed size, each pixel a whole
// block so it stays crisp, and a source of the wrong shape is an error naming the file.

#include <gtest/gtest.h>

#include <filesystem>

#include "tools/artc/icon_builder.h"
#include "tools/artc/png_file.h"

using namespace artc;

TEST(ArtIcon, TheGamesIconBuildsAtEverySizeInWholePixelBlocks) {
    Diagnostics diag;
    const Palette palette = Palette::load(LEAPLING_SOURCE_DIR "/assets/art/palette.txt", diag);
    auto icon = loadIcon(LEAPLING_SOURCE_DIR "/assets/art/icon.txt", palette, diag);
    ASSERT_TRUE(icon) << diag.errors.at(0);
    // Opaque all over: a desktop draws it on any background.
    for (const Rgba& p : icon->px) ASSERT_EQ(p.a, 255);

    const std::filesystem::path out =
        std::filesystem::path(::testing::TempDir()) / "leapling_icons";
    ASSERT_TRUE(writeIcons(*icon, out.string(), diag)) << diag.errors.at(0);
    for (int size : kIconSizes) {
        auto png = loadPng((out / ("leapling-" + std::to_string(size) + ".png")).string(), diag);
        ASSERT_TRUE(png) << size;
        ASSERT_EQ(png->w, size);
        ASSERT_EQ(png->h, size);
        const int k = size / kIconSourceSize;
        for (int y = 0; y < size; y += 7)
            for (int x = 0; x < size; x += 5)
                ASSERT_EQ(png->at(x, y), icon->at(x / k, y / k)) << size << " at " << x << "," << y;
    }
    std::filesystem::remove_all(out);
}

TEST(ArtIcon, ASourceOfTheWrongShapeNamesItsFile) {
    Diagnostics diag;
    const Palette palette = Palette::parse("k 1a1c2c\n", "pal.txt", diag);
    for (const char* text : {"canvas 32 16\nrect 0 0 4 4 k\n", "# no frame at all\n"}) {
        Diagnostics d;
        EXPECT_FALSE(buildIcon(text, "icon.txt", palette, d)) << text;
        ASSERT_FALSE(d.ok()) << text;
        EXPECT_EQ(d.errors[0].rfind("icon.txt", 0), 0u) << d.errors[0];
    }
}

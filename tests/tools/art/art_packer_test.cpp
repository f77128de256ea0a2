// Frames that touch or overlap bleed into each other when scaled; the packer must keep a
// transparent gap around every frame, for any mix of sizes and for every real atlas.

#include <gtest/gtest.h>

#include <random>

#include "tools/artc/atlas_builder.h"
#include "tools/artc/packer.h"

using namespace artc;

namespace {

// Overlap of the two rects grown by `gap` on one side: a gap of 1 means at least one free
// pixel between them.
bool tooClose(const PackRect& a, const PackRect& b, int gap) {
    return a.x < b.x + b.w + gap && b.x < a.x + a.w + gap && a.y < b.y + b.h + gap &&
           b.y < a.y + a.h + gap;
}

void expectSeparatedAndInside(const std::vector<PackRect>& rects, int width, int height,
                              const std::string& what) {
    for (size_t i = 0; i < rects.size(); ++i) {
        const auto& r = rects[i];
        EXPECT_GE(r.x, kFrameGap) << what << " frame " << i;
        EXPECT_GE(r.y, kFrameGap) << what << " frame " << i;
        EXPECT_LE(r.x + r.w + kFrameGap, width) << what << " frame " << i;
        EXPECT_LE(r.y + r.h + kFrameGap, height) << what << " frame " << i;
        for (size_t j = i + 1; j < rects.size(); ++j)
            ASSERT_FALSE(tooClose(r, rects[j], kFrameGap)) << what << " frames " << i << ", " << j;
    }
}

}  // namespace

TEST(ArtPacker, RandomSizesNeverOverlapOrTouch) {
    std::mt19937 rng(7);
    for (int round = 0; round < 50; ++round) {
        std::uniform_int_distribution<int> count(1, 60), side(1, 70);
        std::vector<PackRect> sizes(static_cast<size_t>(count(rng)));
        for (auto& s : sizes) s = PackRect{0, 0, side(rng), side(rng)};
        const PackResult out = packFrames(sizes);
        ASSERT_EQ(out.rects.size(), sizes.size());
        for (size_t i = 0; i < sizes.size(); ++i) {
            EXPECT_EQ(out.rects[i].w, sizes[i].w);
            EXPECT_EQ(out.rects[i].h, sizes[i].h);
        }
        expectSeparatedAndInside(out.rects, out.width, out.height,
                                 "round " + std::to_string(round));
    }
}

TEST(ArtPacker, EveryGameAtlasIsSeparatedAndKeepsItsPixels) {
    Diagnostics diag;
    const Palette palette = Palette::load(LEAPLING_SOURCE_DIR "/assets/art/palette.txt", diag);
    ASSERT_TRUE(diag.ok()) << diag.errors[0];
    const auto folders = findAtlasFolders(LEAPLING_SOURCE_DIR "/assets/art");
    ASSERT_FALSE(folders.empty());
    for (const auto& dir : folders) {
        const Atlas atlas = buildAtlas(dir, palette, diag);
        ASSERT_TRUE(diag.ok()) << diag.errors[0];
        std::vector<PackRect> rects;
        for (const auto& f : atlas.frames) rects.push_back(f.rect);
        expectSeparatedAndInside(rects, atlas.sheet.w, atlas.sheet.h, atlas.name);
        // Nothing may be drawn outside the frames: that is where a neighbour would bleed from.
        std::vector<bool> covered(atlas.sheet.px.size(), false);
        for (const auto& r : rects)
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x)
                    covered[static_cast<size_t>(y * atlas.sheet.w + x)] = true;
        for (size_t i = 0; i < covered.size(); ++i) {
            if (covered[i]) continue;
            ASSERT_EQ(atlas.sheet.px[i].a, 0) << atlas.name << " pixel " << i;
        }
        const auto json = atlasJson(atlas);
        EXPECT_EQ(json["image"], atlas.name + ".png");
        EXPECT_EQ(json["pixelsPerUnit"], 16);
        EXPECT_EQ(json["frames"].size(), atlas.frames.size());
    }
}

// The text sources are hand-written: every mistake must point at its file and line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tools/artc/draw.h"
#include "tools/artc/font_builder.h"
#include "tools/artc/palette.h"
#include "tools/artc/sprite_source.h"

using namespace artc;

namespace {

// Three colours shared by the sprite tests. The letter b spells its alpha out in eight digits,
// while k and c use six, so both forms are parsed. Z must stay undefined here, because several
// cases use it as the unknown character.
Palette smallPalette() {
    Diagnostics diag;
    Palette p = Palette::parse("k 1a1c2c\nb 3fa8f5ff\nc 8fe0ff\n", "pal.txt", diag);
    EXPECT_TRUE(diag.ok());
    return p;
}

// Matches a fragment anywhere in any one error, so a case passes even when its bad line also
// causes further errors.
bool anyErrorContains(const Diagnostics& diag, const std::string& fragment) {
    for (const auto& e : diag.errors)
        if (e.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(ArtPalette, RejectsBadLinesWithTheirLineNumber) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"k 1a1c2c\nkk 000000\n", "pal.txt:2:"},   // key is not one character
        {"k 1a1c2c\nb 12345\n", "pal.txt:2:"},     // colour too short
        {"k 1a1c2c\nb zz0000\n", "pal.txt:2:"},    // not hex
        {"k 1a1c2c\n\nk 000000\n", "pal.txt:3:"},  // defined twice
        {"k 1a1c2c\n. 000000\n", "pal.txt:2:"},    // '.' is reserved
        {"k 1a1c2c\nb 1a1c2cff\n", "pal.txt:2:"},  // repeats a colour
    };
    for (const auto& c : cases) {
        Diagnostics diag;
        Palette::parse(c.text, "pal.txt", diag);
        // One mistake gives one error, with no follow-on reports. The assertion also guards the
        // errors[0] read below.
        ASSERT_EQ(diag.errors.size(), 1u) << c.text;
        // rfind with position 0 can match only at the start, so this is a prefix test. The colon
        // after the line number keeps 2 from matching 20.
        EXPECT_EQ(diag.errors[0].rfind(c.where, 0), 0u) << diag.errors[0];
    }
}

TEST(ArtSprite, UnknownCharacterNamesFileLineAndColumn) {
    Diagnostics diag;
    const std::string text =
        "# a comment\n"
        "frame\n"
        ".kk.\n"
        "kbZk\n"  // line 4: Z is not in the palette
        ".kk.\n";
    SpriteSource s = parseSprite(text, "assets/art/hero/idle.txt", smallPalette(), diag);
    ASSERT_EQ(diag.errors.size(), 1u);
    EXPECT_EQ(diag.errors[0], "assets/art/hero/idle.txt:4: 'Z' (column 3) is not a palette colour");
    // One bad row drops its whole frame; no partly filled picture comes back.
    EXPECT_TRUE(s.frames.empty());
}

TEST(ArtSprite, ReportsBrokenGridsAndCommands) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // A grid that is missing is reported at its frame line, but a row of the wrong width at the
    // row itself. A blank line ends a grid, so the kk after one does not belong to the frame above
    // it.
    const Case cases[] = {
        {"frame\nkk\nkkk\n", "s.txt:3: row is 3 wide"},
        {"frame\n\nkk\n", "s.txt:1: a grid must follow"},
        {"frame\nkk\n\nframe 3 flipx\n", "s.txt:4: frame 3 does not exist"},
        {"rect 0 0 2 2 k\n", "s.txt:1: a drawing command needs a frame"},
        {"canvas 4 4\ndisc 2 2 1 Z\n", "s.txt:2: 'Z' is not a palette colour"},
        {"canvas 6 4\nhills 3 2 4 b\n", "s.txt:2: hills period must divide"},
        {"canvas 4 4\nsparkle k\n", "s.txt:2: unknown command"},
        {"frame\nkb\n\nframe 0 recolor bZ\n", "s.txt:4:"},
        {"part p\nb\n\ncanvas 2 2\nstamp p 0 0 tilt\n", "s.txt:5: unknown stamp option"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so an error left from an earlier one cannot satisfy the check.
        Diagnostics diag;
        parseSprite(c.text, "s.txt", smallPalette(), diag);
        EXPECT_TRUE(anyErrorContains(diag, c.fragment))
            << c.text << "\n got: " << (diag.ok() ? "" : diag.errors[0]);
    }
}

TEST(ArtSprite, CopiedFramesTransformAndRecolourAtOnce) {
    Diagnostics diag;
    const Palette pal = smallPalette();
    // Frame 0 is an L; frame 1 its quarter turn; frame 2 swaps b and c in one pass.
    SpriteSource s =
        parseSprite("frame\nb.\nbc\n\nframe 0 rot90\nframe 0 recolor bc cb\n", "s.txt", pal, diag);
    ASSERT_TRUE(diag.ok()) << diag.errors[0];
    ASSERT_EQ(s.frames.size(), 3u);
    // The turn is clockwise: the left column b, b becomes the top row, and c moves from bottom
    // right to bottom left.
    EXPECT_EQ(s.frames[1].at(0, 0), pal.colour('b'));
    EXPECT_EQ(s.frames[1].at(1, 0), pal.colour('b'));
    EXPECT_EQ(s.frames[1].at(0, 1), pal.colour('c'));
    EXPECT_EQ(s.frames[1].at(1, 1).a, 0);
    // Each recolor pair reads from, then to. Applied one after the other, bc would turn b into c
    // and cb would turn it back, leaving b here instead of c.
    EXPECT_EQ(s.frames[2].at(0, 0), pal.colour('c'));
    EXPECT_EQ(s.frames[2].at(1, 1), pal.colour('b'));
}

TEST(ArtSprite, StampMirrorsAndRecoloursItsPartOnly) {
    Diagnostics diag;
    const Palette pal = smallPalette();
    // A shadow stamp (recoloured, one pixel lower) under the plain one; the part keeps its
    // colours for later stamps and its '.' pixels leave what is below.
    SpriteSource s = parseSprite(
        "part p\nb.\n\ncanvas 2 3\nstamp p 0 1 flipx recolor bk\nstamp p 0 0 flipx\n"
        "stamp p 0 2\n",
        "s.txt", pal, diag);
    ASSERT_TRUE(diag.ok()) << diag.errors[0];
    // All three stamps draw on the one frame that canvas opens.
    ASSERT_EQ(s.frames.size(), 1u);
    const Image& f = s.frames[0];
    // The part "b." mirrored is ".b", so its pixel lands in column 1. The last stamp has no flipx
    // and puts it back in column 0, still in b.
    EXPECT_EQ(f.at(1, 0), pal.colour('b'));
    EXPECT_EQ(f.at(1, 1), pal.colour('k'));
    EXPECT_EQ(f.at(0, 2), pal.colour('b'));
    EXPECT_EQ(f.at(0, 0).a, 0);
    EXPECT_EQ(f.at(0, 1).a, 0);
}

TEST(ArtSprite, IncludedPartsCanBeStampedButDoNotReplaceOwnOnes) {
    const auto dir = std::filesystem::temp_directory_path() / "leapling_art_include_parts";
    std::filesystem::create_directories(dir);
    // The unnamed stream closes at the end of the statement, so the text is on disk before
    // loadSprite reads it. Opening it also truncates what an earlier run left in this fixed
    // folder.
    std::ofstream(dir / "_parts.txt") << "part a\nb\n\npart own\nb\n\n";
    std::ofstream(dir / "s.txt") << "part own\nc\n\ninclude _parts.txt\ncanvas 2 1\n"
                                    "stamp a 0 0\nstamp own 1 0\n";
    Diagnostics diag;
    const Palette pal = smallPalette();
    // The include gives a bare file name, which is found beside the including file and not in the
    // working directory.
    SpriteSource s = loadSprite((dir / "s.txt").string(), pal, diag);
    ASSERT_TRUE(diag.ok()) << diag.errors[0];
    ASSERT_EQ(s.frames.size(), 1u);
    EXPECT_EQ(s.frames[0].at(0, 0), pal.colour('b'));
    // Both files define own, b in the included one and c in this one; c shows that the file's own
    // part wins.
    EXPECT_EQ(s.frames[0].at(1, 0), pal.colour('c'));
}

TEST(ArtSprite, IncludeCycleIsAnErrorNotAHang) {
    const auto dir = std::filesystem::temp_directory_path() / "leapling_art_include_cycle";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "a.txt") << "include b.txt\n";
    std::ofstream(dir / "b.txt") << "include a.txt\n";
    Diagnostics diag;
    loadSprite((dir / "a.txt").string(), smallPalette(), diag);
    // The cycle is stopped by a limit on nesting, so the message speaks of depth and not of a
    // loop.
    EXPECT_TRUE(anyErrorContains(diag, "includes nest too deep"));
}

TEST(ArtFont, RejectsWrongHeightAndStrayCharacters) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // A glyph with too few rows is reported at its glyph line, a stray character at its own row
    // and column, and a repeated glyph at the second definition.
    const Case cases[] = {
        {"lineHeight 2\nglyph A\n#.\n", "f.txt:2: glyph 'A' has 1 rows"},
        {"lineHeight 2\nglyph A\n#.\n#x\n", "f.txt:4: 'x' (column 2)"},
        {"lineHeight 1\nglyph A\n#\n\nglyph A\n.\n", "f.txt:5: glyph 'A' is defined twice"},
        {"lineHeight 1\nglyph AB\n#\n", "f.txt:2: a glyph is one character"},
    };
    for (const auto& c : cases) {
        Diagnostics diag;
        buildFont(c.text, "f.txt", diag);
        EXPECT_TRUE(anyErrorContains(diag, c.fragment))
            << c.text << "\n got: " << (diag.ok() ? "" : diag.errors[0]);
    }
}

TEST(ArtFont, GameFontCoversPrintableAsciiAtLineHeight) {
    Diagnostics diag;
    const PixelFont font = loadFont(LEAPLING_SOURCE_DIR "/assets/fonts/pixel_font.txt", diag);
    ASSERT_TRUE(diag.ok()) << diag.errors[0];
    EXPECT_EQ(font.lineHeight, 8);
    EXPECT_EQ(font.baseline, 6);
    const auto json = fontJson(font);
    // The range starts at the space, which has to advance the pen although it shows nothing.
    for (int code = 32; code <= 126; ++code) {
        const std::string ch(1, static_cast<char>(code));
        // Must stop the test on a missing glyph, since the lookups below rely on the key being
        // there.
        ASSERT_TRUE(json["glyphs"].contains(ch)) << "missing glyph " << ch;
        EXPECT_EQ(json["glyphs"][ch]["h"], 8);
        EXPECT_GT(json["glyphs"][ch]["advance"].get<int>(), 0);
    }
}

// A sky strip is stretched across the screen, so every row of it must be one colour; a wide
// layer softens the band edges with a dither instead.
TEST(ArtDraw, BandsDitherOnlyImagesTooWideToBeStretched) {
    const Rgba a{10, 0, 0, 255}, b{20, 0, 0, 255};
    // One width on each side of the limit of 16: 8 must keep every row plain, 64 must mix colours
    // in at least one.
    for (int width : {8, 64}) {
        Image img(width, 32);
        fillBands(img, 0, 32, {a, b});
        bool mixedRow = false;
        for (int y = 0; y < img.h; ++y)
            for (int x = 1; x < img.w; ++x) mixedRow |= !(img.at(x, y) == img.at(0, y));
        EXPECT_EQ(mixedRow, width > 16) << width;
        // Even in the dithered image the first and last rows start in the pure end colours.
        EXPECT_EQ(img.at(0, 0), a);
        EXPECT_EQ(img.at(0, 31), b);
    }
}

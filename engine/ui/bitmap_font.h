#pragma once
// A pixel font: one image of glyphs and a JSON description beside it,
//
//     {"image":"pixel_font.png","lineHeight":8,"baseline":6,
//      "glyphs":{"A":{"x":0,"y":0,"w":5,"h":8,"advance":6}}}
//
// (glyph rects in image pixels from the top-left; optional "xoffset"/"yoffset" place a glyph
// within its cell). Text is UTF-8; "\n" starts a new line. A letter the font lacks falls back
// to its capital, then to "?", else it is skipped; each missing letter logs once per font.
// Measures are in font pixels.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct Glyph {
    int x = 0, y = 0, w = 0, h = 0;
    int advance = 0;
    int xoffset = 0, yoffset = 0;
};

class BitmapFont {
  public:
    // Reads the JSON description; nothing (and `error` set) when it is malformed.
    static std::optional<BitmapFont> parse(std::string_view json, std::string& error);

    std::string name;   // for log lines
    std::string image;  // file name, relative to the description
    int lineHeight = 8;
    int baseline = 6;
    int texture = -1;  // set by whoever loads the image
    std::map<char32_t, Glyph> glyphs;

    // The glyph drawn for a letter, after the fallbacks; null when nothing is drawn.
    const Glyph* glyphFor(char32_t letter) const;
    // How far the pen moves for a letter (a space without a glyph moves half a line).
    int advanceFor(char32_t letter) const;
    // Width of the widest line and height of all lines.
    Vec2 measure(std::string_view text) const;
    // Letters split into lines.
    static std::vector<std::u32string> lines(std::string_view text);

  private:
    mutable std::vector<char32_t> reported_;
};

// Decodes UTF-8; a malformed byte reads as U+FFFD.
std::u32string decodeUtf8(std::string_view text);

// Fonts by name, loaded once from <assets>/fonts/<name>.json and its image.
class Fonts {
  public:
    // The font, or null (and one log line) when it cannot be loaded.
    static const BitmapFont* get(const std::string& name);
    // Puts a font in place of loading it (tests, generated fonts).
    static void add(const std::string& name, BitmapFont font);
    static void clear();
};

}  // namespace eng

#pragma once
// The pixel font: glyph grids from assets/fonts/pixel_font.txt ('#' ink, '.' empty) packed into
// a white-on-transparent sheet (tinted at draw time) and a glyph table.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/artc/diagnostics.h"
#include "tools/artc/image.h"
#include "tools/artc/packer.h"

namespace artc {

struct Glyph {
    std::string ch;  // the character as UTF-8 text, one byte for ASCII
    Image img;
    int advance = 0;
    PackRect rect;
};

struct PixelFont {
    std::string name;
    int lineHeight = 0;
    int baseline = 0;
    std::vector<Glyph> glyphs;
    Image sheet;
};

// Parses and packs; every glyph must be lineHeight rows tall.
PixelFont buildFont(const std::string& text, const std::string& file, Diagnostics& diag);
PixelFont loadFont(const std::string& path, Diagnostics& diag);
nlohmann::json fontJson(const PixelFont& font);
bool writeFont(const PixelFont& font, const std::string& outDir, Diagnostics& diag);

}  // namespace artc

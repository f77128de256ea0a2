/*
 * Reads a text description of a pixel font, packs its glyphs into one sheet and writes the sheet
 * with a JSON table. Parsing goes line by line, and a glyph line also consumes the grid rows after
 * it. A faulty glyph is reported and left out while parsing goes on, so one run shows the errors
 * of the whole source. The returned font may therefore be incomplete, and the caller has to check
 * the Diagnostics before writing it.
 */
#include "tools/artc/font_builder.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tools/artc/palette.h"
#include "tools/artc/png_file.h"

namespace fs = std::filesystem;

namespace artc {
namespace {

constexpr char kInk = '#';
constexpr char kEmpty = '.';
constexpr int kAdvanceGap = 1;  // columns between one glyph's last ink column and the next glyph
constexpr Rgba kInkColour{255, 255, 255, 255};

// Dropping the carriage return and trailing blanks keeps them out of a row's width, and makes a
// line of spaces count as the empty line that ends a glyph.
std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
    return s;
}

}  // namespace

PixelFont buildFont(const std::string& text, const std::string& file, Diagnostics& diag) {
    PixelFont font;
    font.name = fs::path(file).stem().string();
    std::vector<std::string> lines;
    {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) lines.push_back(trimRight(line));
    }
    std::set<std::string> seen;
    // No increment in the header, because the glyph branch moves i past its rows itself.
    for (size_t i = 0; i < lines.size();) {
        const std::string line = lines[i++];
        // i has already moved on, so it equals the 1-based number of the line just taken.
        const int lineNo = static_cast<int>(i);
        // A leading # marks a comment only between glyphs. Inside a glyph the row loop below takes
        // the line first, and there # is ink.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "lineHeight") {
            words >> font.lineHeight;
        } else if (key == "baseline") {
            words >> font.baseline;
        } else if (key == "glyph") {
            Glyph glyph;
            // Six characters cover the keyword and the space after it, so "glyph A advance 4"
            // leaves "A advance 4".
            std::string name = line.size() > 6 ? line.substr(6) : "";
            std::istringstream rest(name);
            std::string chName, advanceKey;
            // Stays -1 when the line ends after the character, which later selects the default
            // advance.
            int advance = -1;
            rest >> chName >> advanceKey >> advance;
            glyph.ch = chName == "space" ? " " : chName;
            // The size is in bytes, so a character that takes several bytes in UTF-8 is refused.
            // There is no early exit here: the rows must still be consumed, or they would be
            // parsed as lines of their own.
            if (glyph.ch.size() != 1) {
                diag.error(file, lineNo,
                           "a glyph is one character (or 'space'), got '" + chName + "'");
            }
            // Rows run up to the next empty line, so an empty row of a glyph has to be written in
            // dots.
            std::vector<std::string> rows;
            while (i < lines.size() && !lines[i].empty()) rows.push_back(lines[i++]);
            // Compared with the height read so far, which is why the lineHeight line has to come
            // before the glyphs.
            if (static_cast<int>(rows.size()) != font.lineHeight) {
                diag.error(file, lineNo,
                           "glyph '" + chName + "' has " + std::to_string(rows.size()) +
                               " rows, lineHeight is " + std::to_string(font.lineHeight));
                continue;
            }
            const int width = static_cast<int>(rows[0].size());
            glyph.img = Image(width, font.lineHeight);
            bool good = glyph.ch.size() == 1;
            for (int y = 0; y < font.lineHeight; ++y) {
                const auto& row = rows[static_cast<size_t>(y)];
                const int rowLine = lineNo + 1 + y;
                if (static_cast<int>(row.size()) != width) {
                    diag.error(file, rowLine, "row width differs from the glyph's first row");
                    good = false;
                    continue;
                }
                for (int x = 0; x < width; ++x) {
                    const char c = row[static_cast<size_t>(x)];
                    if (c == kInk)
                        glyph.img.at(x, y) = kInkColour;
                    else if (c != kEmpty) {
                        diag.error(file, rowLine,
                                   std::string("'") + c + "' (column " + std::to_string(x + 1) +
                                       ") is neither '#' nor '.'");
                        good = false;
                    }
                }
            }
            // Without a given advance, a glyph 5 columns wide advances 6.
            glyph.advance = advanceKey == "advance" && advance >= 0 ? advance : width + kAdvanceGap;
            // Glyphs with faulty rows get here too, so their characters are also remembered and a
            // second definition is still reported. The first valid definition is never replaced by
            // a later one.
            if (!seen.insert(glyph.ch).second) {
                diag.error(file, lineNo, "glyph '" + chName + "' is defined twice");
                good = false;
            }
            if (good) font.glyphs.push_back(std::move(glyph));
        } else {
            diag.error(file, lineNo, "unknown line '" + key + "'");
        }
    }
    // Tested after the loop, so it also reports a source that has no lineHeight line at all.
    if (font.lineHeight <= 0) diag.error(file, "needs a lineHeight line before its glyphs");

    std::vector<PackRect> sizes;
    for (const auto& g : font.glyphs) sizes.push_back(PackRect{0, 0, g.img.w, g.img.h});
    const PackResult packed = packFrames(sizes);
    font.sheet = Image(packed.width, packed.height);
    for (size_t g = 0; g < font.glyphs.size(); ++g) {
        // Matches rectangles to glyphs by index, so the glyph list must not change between
        // collecting the sizes and this loop.
        font.glyphs[g].rect = packed.rects[g];
        paste(font.sheet, font.glyphs[g].img, packed.rects[g].x, packed.rects[g].y);
    }
    return font;
}

PixelFont loadFont(const std::string& path, Diagnostics& diag) {
    auto text = readTextFile(path, diag);
    // Without text the result is a default font with no glyphs and a line height of 0.
    return text ? buildFont(*text, path, diag) : PixelFont{};
}

nlohmann::json fontJson(const PixelFont& font) {
    nlohmann::json glyphs = nlohmann::json::object();
    for (const auto& g : font.glyphs)
        glyphs[g.ch] = {{"x", g.rect.x},
                        {"y", g.rect.y},
                        {"w", g.rect.w},
                        {"h", g.rect.h},
                        {"advance", g.advance}};
    return {{"image", font.name + ".png"},
            {"lineHeight", font.lineHeight},
            {"baseline", font.baseline},
            {"glyphs", glyphs}};
}

bool writeFont(const PixelFont& font, const std::string& outDir, Diagnostics& diag) {
    fs::create_directories(outDir);
    if (!savePng(font.sheet, (fs::path(outDir) / (font.name + ".png")).string(), diag))
        return false;
    const auto jsonPath = fs::path(outDir) / (font.name + ".json");
    std::ofstream out(jsonPath);
    out << fontJson(font).dump(1) << "\n";
    // Also catches a file that could not be opened, since the stream then stays failed.
    if (!out) diag.error(jsonPath.string(), "cannot be written");
    return static_cast<bool>(out);
}

}  // namespace artc

/*
 * Reads palette text into a table indexed by character code and looks colours up in both
 * directions. parse checks each line before define stores it, so a parsed palette has one
 * character per colour and find has one answer.
 */
#include "tools/artc/palette.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace artc {

Palette::Palette() {
    define(kTransparent, Rgba{0, 0, 0, 0});
}

// Overwrites without a check; refusing duplicates is up to parse.
void Palette::define(char c, Rgba colour) {
    colours_[index(c)] = colour;
    defined_[index(c)] = true;
}

// Any colour with alpha 0 counts as '.', whatever its RGB values; others must match in all four
// channels.
std::optional<char> Palette::find(Rgba colour) const {
    if (colour.a == 0) return kTransparent;
    for (size_t i = 0; i < colours_.size(); ++i)
        if (defined_[i] && colours_[i] == colour) return static_cast<char>(i);
    return std::nullopt;
}

namespace {
bool parseHexColour(const std::string& hex, Rgba& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    // stoul cannot throw here, since every character was checked to be a hex digit. "6cd94a" gives
    // 108, 217, 74 and, lacking a fourth pair, alpha 255.
    auto byte = [&](size_t at) {
        return static_cast<std::uint8_t>(std::stoul(hex.substr(at, 2), nullptr, 16));
    };
    out = Rgba{byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : std::uint8_t{255}};
    return true;
}
}  // namespace

Palette Palette::parse(const std::string& text, const std::string& file, Diagnostics& diag) {
    Palette palette;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string key, hex;
        // Words after the colour are ignored, so they can serve as a name.
        words >> key >> hex;
        if (key.size() != 1 || std::isspace(static_cast<unsigned char>(key[0]))) {
            diag.error(file, lineNo,
                       "a palette entry starts with one character, got '" + key + "'");
            continue;
        }
        const char c = key[0];
        Rgba colour;
        if (!parseHexColour(hex, colour)) {
            diag.error(file, lineNo, "colour of '" + key + "' is not RRGGBB or RRGGBBAA");
            continue;
        }
        if (c == kTransparent) {
            diag.error(file, lineNo, "'.' is reserved for transparent");
            continue;
        }
        if (palette.has(c)) {
            diag.error(file, lineNo, "'" + key + "' is defined twice");
            continue;
        }
        // This also refuses colours with alpha 0, because find answers '.' for them.
        if (palette.find(colour)) {
            diag.error(file, lineNo, "colour of '" + key + "' repeats an earlier entry");
            continue;
        }
        palette.define(c, colour);
    }
    return palette;
}

// An unreadable file is reported and gives a palette that knows only '.'.
Palette Palette::load(const std::string& path, Diagnostics& diag) {
    auto text = readTextFile(path, diag);
    return text ? parse(*text, path, diag) : Palette{};
}

std::optional<std::string> readTextFile(const std::string& path, Diagnostics& diag) {
    // Binary mode keeps line ends as they are in the file, so callers may meet '\r'.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        diag.error(path, "cannot be read");
        return std::nullopt;
    }
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace artc

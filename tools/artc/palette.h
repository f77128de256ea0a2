#pragma once
// The game's one palette: each line of assets/art/palette.txt maps a character to an RGBA
// colour ("g 6cd94aff grass"); '.' is always transparent and may not be redefined.

#include <array>
#include <optional>
#include <string>

#include "tools/artc/diagnostics.h"
#include "tools/artc/image.h"

namespace artc {

inline constexpr char kTransparent = '.';

class Palette {
  public:
    Palette();
    // Parses palette text; bad lines are reported against `file` and skipped.
    static Palette parse(const std::string& text, const std::string& file, Diagnostics& diag);
    static Palette load(const std::string& path, Diagnostics& diag);

    bool has(char c) const { return defined_[index(c)]; }
    Rgba colour(char c) const { return colours_[index(c)]; }
    void define(char c, Rgba colour);
    // The character whose colour is exactly `colour`, if any (used to read PNGs back).
    std::optional<char> find(Rgba colour) const;

  private:
    static size_t index(char c) { return static_cast<unsigned char>(c); }
    std::array<Rgba, 256> colours_{};
    std::array<bool, 256> defined_{};
};

// Reads a whole text file; reports and returns nullopt when it cannot be read.
std::optional<std::string> readTextFile(const std::string& path, Diagnostics& diag);

}  // namespace artc

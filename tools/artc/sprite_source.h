#pragma once
// One sprite source file: its frames, drawn as character grids of the palette or with a few
// drawing commands, and an optional pivot. The format is documented in assets/art/README.md.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tools/artc/diagnostics.h"
#include "tools/artc/image.h"
#include "tools/artc/palette.h"

namespace artc {

struct SpriteSource {
    std::string name;
    std::optional<std::array<float, 2>> pivot;  // fractions of the frame, y from the bottom
    std::vector<Image> frames;
    std::vector<std::string> frameTypes;  // per frame, "" unless set (tilesets use it)
};

// `file` names the source in errors and is where `include` paths start from.
SpriteSource parseSprite(const std::string& text, const std::string& file, const Palette& palette,
                         Diagnostics& diag);
SpriteSource loadSprite(const std::string& path, const Palette& palette, Diagnostics& diag);

}  // namespace artc

#pragma once
// Packs one folder of sprite sources (assets/art/<atlas>/) into a sheet and its frame table:
// <out>/atlases/<atlas>.png and <atlas>.json. A folder is an atlas when it holds _atlas.txt,
// whose optional "pivot x y" line sets the default pivot of its sprites (else the centre).

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/artc/diagnostics.h"
#include "tools/artc/image.h"
#include "tools/artc/packer.h"
#include "tools/artc/palette.h"

namespace artc {

inline constexpr int kPixelsPerUnit = 16;
inline constexpr const char* kAtlasMarker = "_atlas.txt";

struct AtlasFrame {
    std::string key;  // "<sprite>/<index>"
    PackRect rect;
    std::array<float, 2> pivot{0.5f, 0.5f};
};

struct Atlas {
    std::string name;
    Image sheet;
    std::vector<AtlasFrame> frames;
};

Atlas buildAtlas(const std::string& dir, const Palette& palette, Diagnostics& diag);
nlohmann::json atlasJson(const Atlas& atlas);
// Writes <outDir>/<name>.png and <outDir>/<name>.json.
bool writeAtlas(const Atlas& atlas, const std::string& outDir, Diagnostics& diag);
// Every atlas folder directly under artDir, sorted by name.
std::vector<std::string> findAtlasFolders(const std::string& artDir);

}  // namespace artc

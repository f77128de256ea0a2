// leapling-artc: builds the game's pictures from their text sources.
//
//   leapling-artc build <assets-src> <out>      atlases of <src>/art/*/ and the pixel font into
//                                               <out>/atlases/ and <out>/fonts/, the icon of
//                                               <src>/art/icon.txt into <out>/icons/
//   leapling-artc tilesets <assets-src> <out>   world tilesets of <src>/art/tilesets/ into <out>
//   leapling-artc objects <assets-src>          the "objects" tileset of the templates' pictures
//                                               into <src>/tilesets/, the templates made its tiles
//
// Every source error is printed as "file:line: message"; any error fails the run.

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/artc/atlas_builder.h"
#include "tools/artc/font_builder.h"
#include "tools/artc/icon_builder.h"
#include "tools/artc/object_tileset.h"
#include "tools/artc/palette.h"
#include "tools/artc/tileset_builder.h"

namespace fs = std::filesystem;
using namespace artc;

namespace {

int finish(const Diagnostics& diag) {
    for (const auto& e : diag.errors) std::fprintf(stderr, "%s\n", e.c_str());
    return diag.ok() ? 0 : 1;
}

int buildAll(const fs::path& src, const fs::path& out) {
    Diagnostics diag;
    const Palette palette = Palette::load((src / "art" / "palette.txt").string(), diag);
    if (!diag.ok()) return finish(diag);
    for (const auto& dir : findAtlasFolders((src / "art").string())) {
        Atlas atlas = buildAtlas(dir, palette, diag);
        if (diag.ok()) writeAtlas(atlas, (out / "atlases").string(), diag);
    }
    const PixelFont font = loadFont((src / "fonts" / "pixel_font.txt").string(), diag);
    if (diag.ok()) writeFont(font, (out / "fonts").string(), diag);
    if (auto icon = loadIcon((src / "art" / "icon.txt").string(), palette, diag))
        writeIcons(*icon, (out / "icons").string(), diag);
    return finish(diag);
}

int buildTilesets(const fs::path& src, const fs::path& out) {
    Diagnostics diag;
    const Palette palette = Palette::load((src / "art" / "palette.txt").string(), diag);
    if (!diag.ok()) return finish(diag);
    for (const auto& source : findTilesetSources((src / "art" / "tilesets").string())) {
        Tileset ts = buildTileset(source, palette, diag);
        if (diag.ok()) writeTileset(ts, out.string(), diag);
    }
    return finish(diag);
}

int buildObjects(const fs::path& src) {
    Diagnostics diag;
    const Palette palette = Palette::load((src / "art" / "palette.txt").string(), diag);
    if (!diag.ok()) return finish(diag);
    ObjectTileset ts = buildObjectTileset(src, palette, diag);
    if (diag.ok()) writeObjectTileset(ts, src, diag);
    return finish(diag);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "objects") return buildObjects(argv[2]);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s build|tilesets <assets-src> <out> | objects <assets-src>\n",
                     argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    if (mode == "build") return buildAll(argv[2], argv[3]);
    if (mode == "tilesets") return buildTilesets(argv[2], argv[3]);
    std::fprintf(stderr, "unknown mode '%s'\n", mode.c_str());
    return 2;
}

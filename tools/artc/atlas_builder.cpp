/*
 * Turns a folder of sprite text files into one packed sheet and a JSON table that says where each
 * frame lies. Building collects the frames and their pictures in two parallel vectors, packs the
 * sizes, then copies the resulting positions back by index, so the order of these vectors must
 * stay in step. Source errors go into the caller's Diagnostics and do not stop the build, so the
 * caller has to check it before writing the atlas out.
 */
#include "tools/artc/atlas_builder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/artc/png_file.h"
#include "tools/artc/sprite_source.h"

namespace fs = std::filesystem;

namespace artc {
namespace {

// Starts from the centre and keeps it when the marker has no pivot line or yields no text. With
// several pivot lines the last one wins.
std::array<float, 2> readDefaultPivot(const fs::path& marker, Diagnostics& diag) {
    std::array<float, 2> pivot{0.5f, 0.5f};
    auto text = readTextFile(marker.string(), diag);
    if (!text) return pivot;
    std::istringstream lines(*text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        std::istringstream words(line);
        std::string key;
        // Blank lines fail the extraction and are skipped along with # comments.
        if (!(words >> key) || key[0] == '#') continue;
        if (key == "pivot" && (words >> pivot[0] >> pivot[1])) continue;
        diag.error(marker.string(), lineNo, "expected 'pivot x y'");
    }
    return pivot;
}

}  // namespace

std::vector<std::string> findAtlasFolders(const std::string& artDir) {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code overload, a directory that cannot be opened gives an empty list instead
    // of an exception.
    for (const auto& entry : fs::directory_iterator(artDir, ec))
        if (entry.is_directory() && fs::exists(entry.path() / kAtlasMarker))
            out.push_back(entry.path().string());
    // Directory iteration has no specified order; sorting keeps the build order the same on every
    // machine.
    std::sort(out.begin(), out.end());
    return out;
}

Atlas buildAtlas(const std::string& dir, const Palette& palette, Diagnostics& diag) {
    Atlas atlas;
    atlas.name = fs::path(dir).filename().string();
    const auto defaultPivot = readDefaultPivot(fs::path(dir) / kAtlasMarker, diag);

    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const auto name = entry.path().filename().string();
        // The leading underscore keeps the marker file itself from being read as a sprite.
        if (entry.path().extension() == ".txt" && name[0] != '_')
            files.push_back(entry.path().string());
    }
    // Sorted because the file order decides the order in which frames reach the packer.
    std::sort(files.begin(), files.end());

    std::vector<Image> images;
    for (const auto& file : files) {
        SpriteSource sprite = loadSprite(file, palette, diag);
        if (sprite.frames.empty()) diag.error(file, "holds no frame");
        for (size_t i = 0; i < sprite.frames.size(); ++i) {
            AtlasFrame frame;
            frame.key = sprite.name + "/" + std::to_string(i);
            frame.pivot = sprite.pivot.value_or(defaultPivot);
            // Only the size is known here; x and y stay 0 until packing.
            frame.rect = PackRect{0, 0, sprite.frames[i].w, sprite.frames[i].h};
            atlas.frames.push_back(frame);
            // Moved only after its size was read above. Its index here equals that of its entry in
            // atlas.frames.
            images.push_back(std::move(sprite.frames[i]));
        }
    }

    std::vector<PackRect> sizes;
    for (const auto& f : atlas.frames) sizes.push_back(f.rect);
    const PackResult packed = packFrames(sizes);
    atlas.sheet = Image(packed.width, packed.height);
    for (size_t i = 0; i < atlas.frames.size(); ++i) {
        // Relies on the packer returning its rectangles in the order of the sizes passed in.
        atlas.frames[i].rect = packed.rects[i];
        paste(atlas.sheet, images[i], packed.rects[i].x, packed.rects[i].y);
    }
    return atlas;
}

nlohmann::json atlasJson(const Atlas& atlas) {
    // An explicit object, so an atlas without frames is written as {} and not as null.
    nlohmann::json frames = nlohmann::json::object();
    for (const auto& f : atlas.frames)
        frames[f.key] = {{"x", f.rect.x},
                         {"y", f.rect.y},
                         {"w", f.rect.w},
                         {"h", f.rect.h},
                         {"pivot", {f.pivot[0], f.pivot[1]}}};
    return {{"image", atlas.name + ".png"}, {"pixelsPerUnit", kPixelsPerUnit}, {"frames", frames}};
}

bool writeAtlas(const Atlas& atlas, const std::string& outDir, Diagnostics& diag) {
    fs::create_directories(outDir);
    if (!savePng(atlas.sheet, (fs::path(outDir) / (atlas.name + ".png")).string(), diag))
        return false;
    const auto jsonPath = fs::path(outDir) / (atlas.name + ".json");
    std::ofstream out(jsonPath);
    out << atlasJson(atlas).dump(1) << "\n";
    // A stream that failed to open stays failed through the write, so this one check covers that
    // case too.
    if (!out) diag.error(jsonPath.string(), "cannot be written");
    return static_cast<bool>(out);
}

}  // namespace artc

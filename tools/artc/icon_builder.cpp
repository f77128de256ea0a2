/*
 * Takes the first frame of a sprite source as the icon, requires it to have the exact source size,
 * and writes it as one PNG per listed size, enlarged by whole factors.
 */
#include "tools/artc/icon_builder.h"

#include <filesystem>

#include "tools/artc/png_file.h"
#include "tools/artc/sprite_source.h"

namespace fs = std::filesystem;

namespace artc {

namespace {
std::optional<Image> iconOf(const SpriteSource& src, const std::string& file, Diagnostics& diag) {
    // Any error already collected withholds the icon, even one from another source read earlier in
    // the same run.
    if (!diag.ok()) return std::nullopt;
    if (src.frames.empty()) {
        diag.error(file, "no frame to make the icon of");
        return std::nullopt;
    }
    const Image& icon = src.frames.front();
    if (icon.w != kIconSourceSize || icon.h != kIconSourceSize) {
        diag.error(file, "the icon is " + std::to_string(icon.w) + "x" + std::to_string(icon.h) +
                             ", not " + std::to_string(kIconSourceSize) + "x" +
                             std::to_string(kIconSourceSize));
        return std::nullopt;
    }
    return icon;
}
}  // namespace

std::optional<Image> buildIcon(const std::string& text, const std::string& file,
                               const Palette& palette, Diagnostics& diag) {
    return iconOf(parseSprite(text, file, palette, diag), file, diag);
}

std::optional<Image> loadIcon(const std::string& path, const Palette& palette, Diagnostics& diag) {
    return iconOf(loadSprite(path, palette, diag), path, diag);
}

// Integer division repeats each source pixel in a square block: at factor 3, output columns 0 to 2
// all read column 0. No colours are blended, so edges stay hard.
Image scaledUp(const Image& img, int factor) {
    if (factor <= 1) return img;
    Image out(img.w * factor, img.h * factor);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) out.at(x, y) = img.at(x / factor, y / factor);
    return out;
}

bool writeIcons(const Image& icon, const std::string& outDir, Diagnostics& diag) {
    std::error_code ec;
    fs::create_directories(outDir, ec);
    bool ok = true;
    for (int size : kIconSizes) {
        const fs::path file = fs::path(outDir) / ("leapling-" + std::to_string(size) + ".png");
        // The save stands left of && so that the remaining sizes are still tried after a failure.
        // The factor is a whole number, so a listed size has to be a multiple of the icon's width
        // to come out exact.
        ok = savePng(scaledUp(icon, size / icon.w), file.string(), diag) && ok;
    }
    return ok;
}

}  // namespace artc

#pragma once
// The game's icon: frame 0 of one sprite source (assets/art/icon.txt), a square of
// kIconSourceSize pixels, scaled up by whole pixels to every size a desktop or a phone asks
// for, so it stays as crisp as the game's own pixels.

#include <optional>
#include <string>

#include "tools/artc/diagnostics.h"
#include "tools/artc/image.h"
#include "tools/artc/palette.h"

namespace artc {

inline constexpr int kIconSourceSize = 32;
inline constexpr int kIconSizes[] = {32, 64, 128, 256};

std::optional<Image> buildIcon(const std::string& text, const std::string& file,
                               const Palette& palette, Diagnostics& diag);
std::optional<Image> loadIcon(const std::string& path, const Palette& palette, Diagnostics& diag);
// Each pixel becomes a `factor` x `factor` block.
Image scaledUp(const Image& img, int factor);
// <outDir>/leapling-<size>.png for every size of kIconSizes.
bool writeIcons(const Image& icon, const std::string& outDir, Diagnostics& diag);

}  // namespace artc

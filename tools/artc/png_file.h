#pragma once
// PNG reading and writing through SDL_image, as 32-bit RGBA.

#include <optional>
#include <string>

#include "tools/artc/diagnostics.h"
#include "tools/artc/image.h"

namespace artc {

bool savePng(const Image& img, const std::string& path, Diagnostics& diag);
std::optional<Image> loadPng(const std::string& path, Diagnostics& diag);

}  // namespace artc

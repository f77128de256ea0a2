/*
 * Moves pictures between Image and PNG files through an SDL surface, copying whole rows. This
 * relies on Rgba being four bytes in the order r, g, b, a, which is the byte order of RGBA32.
 */
#include "tools/artc/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace artc {

bool savePng(const Image& img, const std::string& path, Diagnostics& diag) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, img.w, img.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        diag.error(path, std::string("cannot make a surface: ") + SDL_GetError());
        return false;
    }
    // Row by row, because a surface's pitch may be larger than the width times 4.
    for (int y = 0; y < img.h; ++y)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                    &img.px[static_cast<size_t>(y * img.w)], static_cast<size_t>(img.w) * 4);
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) diag.error(path, std::string("cannot be written: ") + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

std::optional<Image> loadPng(const std::string& path, Diagnostics& diag) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        diag.error(path, std::string("cannot be read: ") + IMG_GetError());
        return std::nullopt;
    }
    // A PNG may load as indexed or 24-bit; converting first makes the plain copy below valid.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the check, so neither outcome leaks it.
    SDL_FreeSurface(loaded);
    if (!rgba) {
        diag.error(path, std::string("cannot be converted: ") + SDL_GetError());
        return std::nullopt;
    }
    Image img(rgba->w, rgba->h);
    for (int y = 0; y < img.h; ++y)
        std::memcpy(&img.px[static_cast<size_t>(y * img.w)],
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(img.w) * 4);
    SDL_FreeSurface(rgba);
    return img;
}

}  // namespace artc

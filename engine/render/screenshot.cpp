/*
 * Renders a draw list into a memory surface with a temporary software renderer and saves it as
 * PNG. saveScreenshot() reuses the render system's last gathered list, so it shows that frame
 * without gathering again.
 */
#include "engine/render/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/core.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/sdl_render_backend.h"

namespace eng {

SDL_Surface* renderToSurface(const DrawList& list, const CameraView& view, int width, int height) {
    if (view.screenWidth <= 0 || view.screenHeight <= 0) return nullptr;
    // The picture never gets smaller than the view, and 0 means the view's own size. A 960-wide
    // view on a 1280-wide picture leaves bars of 160 on each side.
    width = std::max(width, view.screenWidth);
    height = std::max(height, view.screenHeight);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        log(std::string("screenshot: no surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        log(std::string("screenshot: no software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    {
        SdlRenderBackend backend(renderer, false);
        backend.draw(list, view);
        // SDL may still hold queued draw commands; flushing puts their pixels on the surface
        // before it is returned.
        SDL_RenderFlush(renderer);
    }  // textures go before their renderer
    SDL_DestroyRenderer(renderer);
    return surface;
}

bool renderToPng(const DrawList& list, const CameraView& view, const std::string& path, int width,
                 int height) {
    SDL_Surface* surface = renderToSurface(list, view, width, height);
    if (!surface) return false;
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) log("screenshot: cannot write " + path + ": " + SDL_GetError());
    SDL_FreeSurface(surface);
    if (ok) log("screenshot: " + path);
    return ok;
}

bool saveScreenshot(const std::string& path) {
    RenderSystem& rs = RenderSystem::ensure();
    CameraView view = rs.view();
    // The window may have changed size since the last gather, so the view takes the current game
    // area, which always fits inside the window size passed below.
    view.screenWidth = Screen::width();
    view.screenHeight = Screen::height();
    // The whole window, bars included: what the player sees.
    return renderToPng(rs.drawList(), view, path, Screen::windowWidth(), Screen::windowHeight());
}

}  // namespace eng

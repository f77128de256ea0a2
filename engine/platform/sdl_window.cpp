#include "engine/platform/sdl_window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/content_file.h"
#include "engine/core/log.h"
#include "engine/render/screen.h"

namespace eng {

SdlWindow::~SdlWindow() {
    close();
}

bool SdlWindow::open(const char* title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::write(std::string("Window: SDL could not start: ") + SDL_GetError());
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // pixel art: nearest neighbour
    // On a phone the game is played held sideways, and the back key is the game's (Back),
    // not the system's, so it reaches the panels and the main menu's quit question.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::write(std::string("Window: cannot open a window: ") + SDL_GetError());
        return false;
    }
    // Below this the interface's text stops being readable at its smallest scale.
    SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
        Log::write(std::string("Window: no renderer: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    Screen::setSize(pw, ph);
    readSafeInsets(window_);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    Log::write(std::string("Window: ") + std::to_string(pw) + "x" + std::to_string(ph) +
               ", renderer " + (info.name ? info.name : "?"));
    return true;
}

SafeInsets SdlWindow::insetsOutside(const SDL_Rect& window, const SDL_Rect& usable,
                                    float pixelsPerPoint) {
    auto px = [&](int points) {
        return static_cast<int>(std::ceil(std::max(0, points) * pixelsPerPoint));
    };
    return {px(usable.x - window.x), px(usable.y - window.y),
            px(window.x + window.w - (usable.x + usable.w)),
            px(window.y + window.h - (usable.y + usable.h))};
}

void SdlWindow::readSafeInsets(SDL_Window* window) {
    SafeInsets insets;
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    // SDL 2.26 tells a window nothing of notches; the display's usable bounds (without the
    // status and navigation bars) is what there is.
    SDL_Rect usable{}, at{};
    const int display = window ? SDL_GetWindowDisplayIndex(window) : -1;
    if (display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0) {
        SDL_GetWindowPosition(window, &at.x, &at.y);
        SDL_GetWindowSize(window, &at.w, &at.h);
        int pw = 0, ph = 0;
        SDL_GetRendererOutputSize(SDL_GetRenderer(window), &pw, &ph);
        if (at.w > 0) insets = insetsOutside(at, usable, float(pw) / at.w);
    }
#else
    (void)window;
#endif
    Screen::setSafeInsets(insets);
}

bool SdlWindow::setIcon(const std::string& path) {
    SDL_RWops* in = openContentFile(path);
    SDL_Surface* icon = in ? IMG_Load_RW(in, /*freesrc=*/1) : nullptr;
    if (!icon) {
        Log::write("Window: no icon from " + path);
        return false;
    }
    if (window_) SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
    return window_ != nullptr;
}

void SdlWindow::close() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
}

}  // namespace eng

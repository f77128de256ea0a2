#include "engine/platform/sdl_window.h"

#include <SDL.h>

#include <string>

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
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    Log::write(std::string("Window: ") + std::to_string(pw) + "x" + std::to_string(ph) +
               ", renderer " + (info.name ? info.name : "?"));
    return true;
}

void SdlWindow::close() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
}

}  // namespace eng

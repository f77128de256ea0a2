#pragma once
// The game's window and its renderer. Prefers an accelerated, vsynced renderer and falls back
// to software (the only one SDL's dummy video driver has). Resizable down to a minimum size;
// the drawable size is kept in eng::Screen.

#include <SDL_rect.h>

#include <string>

#include "engine/render/screen.h"

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

class SdlWindow {
  public:
    static constexpr int kMinWidth = 480, kMinHeight = 480;

    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Initialises SDL video, events and game controllers; false (logged) on failure.
    bool open(const char* title, int width, int height);
    void close();
    // The window's icon from a picture of the content; false (logged) when it cannot be read.
    bool setIcon(const std::string& path);

    // The parts of a window (in points, on its display) lying outside the display's usable
    // bounds, in pixels: what the system's bars cover.
    static SafeInsets insetsOutside(const SDL_Rect& window, const SDL_Rect& usable,
                                    float pixelsPerPoint);
    // Sets eng::Screen's safe insets for the window. Only phones report a usable part that
    // matters inside a window; a desktop window has none.
    static void readSafeInsets(SDL_Window* window);

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace eng

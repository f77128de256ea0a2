#pragma once
// The game's window and its renderer. Prefers an accelerated, vsynced renderer and falls back
// to software (the only one SDL's dummy video driver has). Resizable down to a minimum size;
// the drawable size is kept in eng::Screen.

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

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace eng

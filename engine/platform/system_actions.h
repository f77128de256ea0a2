#pragma once
// What the game asks of the operating system: open an address in the browser or the store, and
// end the application. Both are recorded so the headless simulator and tests can see them
// (nothing opens and nothing quits there).

#include <functional>
#include <string>

namespace eng {

class SystemActions {
  public:
    // Opens http(s) and store ("market:") addresses; anything else is refused with a log line,
    // so content cannot make the game launch a local file or program.
    static bool openUrl(const std::string& url);
    // Asks the main loop to end after this frame.
    static void requestQuit();
    static bool quitRequested();
    // Fullscreen on a desktop: the game's window installs the handler; without one (the
    // simulator, a phone, where the game is always full screen) the wish is only recorded.
    static void setFullscreenHandler(std::function<void(bool)> handler);
    static void setFullscreen(bool on);
    static bool fullscreen();
    // The last address opened (tests, the state dump); empty when none.
    static const std::string& lastOpenedUrl();
    static void reset();
};

}  // namespace eng

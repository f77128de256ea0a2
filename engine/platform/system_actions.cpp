/*
 * Keeps each request to the system in process-wide state that the getters read back, and passes it
 * on to SDL or the installed handler only where one is there to act on it.
 */
#include "engine/platform/system_actions.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace eng {

namespace {

bool quit_ = false;
bool fullscreen_ = false;
std::function<void(bool)> fullscreenHandler_;
std::string lastUrl_;

bool allowedScheme(const std::string& url) {
    for (const char* scheme : {"https://", "http://", "market://"})
        if (url.rfind(scheme, 0) == 0) return true;
    return false;
}

}  // namespace

bool SystemActions::openUrl(const std::string& url) {
    if (!allowedScheme(url)) {
        Log::write("System: not opening \"" + url + "\": only web and store addresses");
        return false;
    }
    lastUrl_ = url;
    Log::write("System: opening " + url);
    // Without a video driver (the simulator, tests) there is no browser to hand it to.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_OpenURL(url.c_str()) != 0)
        Log::write(std::string("System: cannot open the address: ") + SDL_GetError());
    return true;
}

void SystemActions::requestQuit() {
    if (!quit_) Log::write("System: quit");
    quit_ = true;
    // The flag serves callers that poll; the event reaches a loop that waits on SDL. Repeated
    // calls log once but push an event each time.
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    }
}

bool SystemActions::quitRequested() {
    return quit_;
}

const std::string& SystemActions::lastOpenedUrl() {
    return lastUrl_;
}

// A wish recorded earlier is not replayed to a new handler.
void SystemActions::setFullscreenHandler(std::function<void(bool)> handler) {
    fullscreenHandler_ = std::move(handler);
}

void SystemActions::setFullscreen(bool on) {
    fullscreen_ = on;
    if (fullscreenHandler_) fullscreenHandler_(on);
}

bool SystemActions::fullscreen() {
    return fullscreen_;
}

// Also drops the handler, so it must be installed again afterwards.
void SystemActions::reset() {
    quit_ = false;
    fullscreen_ = false;
    fullscreenHandler_ = nullptr;
    lastUrl_.clear();
}

}  // namespace eng

/*
 * Maps SDL window and app events onto two effects: looking away, which pauses a running level and
 * saves the preferences, and a hidden flag, which also pauses the sound. Losing focus alone causes
 * only the first, so a window still in view stays unhidden.
 */
#include "game/app/app_lifecycle.h"

#include "engine/audio/audio.h"
#include "engine/prefs/prefs.h"
#include "game/ui/GUIInGame.h"

namespace game {

void AppLifecycle::handle(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                lookAway();
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                lookAway();
                setHidden(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                setHidden(false);
                break;
            default:
                break;
        }
    } else if (e.type == SDL_APP_WILLENTERBACKGROUND) {
        lookAway();
        setHidden(true);
    } else if (e.type == SDL_APP_DIDENTERFOREGROUND) {
        setHidden(false);
    } else if (e.type == SDL_APP_TERMINATING || e.type == SDL_APP_LOWMEMORY) {
        eng::Prefs::current().save();
    }
}

void AppLifecycle::lookAway() {
    if (GUIInGame* gui = GUIInGame::instance.get()) gui->pauseIfPlaying();
    // The system may end a backgrounded app without another word.
    eng::Prefs::current().save();
}

void AppLifecycle::setHidden(bool hidden) {
    // One minimise can arrive as both MINIMIZED and HIDDEN, so only a real change of the flag
    // reaches the audio.
    if (hidden_ == hidden) return;
    hidden_ = hidden;
    eng::Audio::setPaused(hidden);
}

}  // namespace game

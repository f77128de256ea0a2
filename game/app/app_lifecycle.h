#pragma once
// What the game does when the player looks away: the window loses focus or is minimised, or
// the phone sends the app to the background. A running level pauses (the pause panel shows and
// the countdown stops), the store is flushed to disk, and while the window cannot be seen
// nothing is drawn, the sound is paused and the loop sleeps. Coming back leaves the pause panel
// up: the player resumes when ready.

#include <SDL.h>

namespace game {

class AppLifecycle {
  public:
    // Reacts to window and app events; every other event is ignored.
    void handle(const SDL_Event& e);
    // The window cannot be seen: draw nothing, sleep.
    bool hidden() const { return hidden_; }

  private:
    void lookAway();
    void setHidden(bool hidden);
    bool hidden_ = false;
};

}  // namespace game

#pragma once
// The on/off toggle of one of the sound service's switches, on the main menu and on the
// in-level pause panel. It sits on the object of an interface toggle (eng::UiToggle) and
// follows its flips; `m_isMusic` chooses the switch. A toggle may also name
// "SoundOptionControl.ClickOptionMusic" / "...ClickOptionSoundSfx" in its onValueChanged, but
// it does not need to.

#include "engine/core/core.h"

namespace eng {
class UiToggle;
}

class SoundOptionControl : public eng::Component {
    LP_COMPONENT(SoundOptionControl, eng::Component)
  public:
    LP_FIELD(bool, m_isMusic, = false);   // true: music, false: effects
    LP_FIELD(bool, m_isInGame, = false);  // on the pause panel: level music resumes

    // The effects switch takes the toggle's state; switching on plays _soundclick.
    void ClickOptionSoundSfx();
    // The music switch takes the toggle's state; off stops the music, on starts the menu's
    // or the level's music from its beginning.
    void ClickOptionMusic();

    void onCreate() override;
    void onStart() override;

  private:
    eng::UiToggle* toggle() const;
    bool toggleOn() const;
    void listen();
    bool listening_ = false;
};

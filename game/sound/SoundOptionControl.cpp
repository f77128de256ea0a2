/*
 * Ties an interface toggle to one of SoundEngine's static switches, in both directions. onStart()
 * copies the switch to the toggle; a flip comes back through the listener to one of the two click
 * handlers. The handler sets the switch, saves it in the player's settings and then makes the
 * change heard at once.
 */
#include "game/sound/SoundOptionControl.h"

#include "engine/ui/ui_toggle.h"
#include "game/progress/GameSettings.h"
#include "game/sound/SoundEngine.h"

eng::UiToggle* SoundOptionControl::toggle() const {
    return get<eng::UiToggle>();
}

bool SoundOptionControl::toggleOn() const {
    eng::UiToggle* t = toggle();
    return t && t->isOn;
}

void SoundOptionControl::onCreate() {
    listen();
}

void SoundOptionControl::listen() {
    // onCreate() and onStart() both call this; a second listener would handle each flip twice. The
    // flag is set only once a toggle is found, so the later call can still succeed.
    if (listening_) return;
    // The toggle lives and ends with this object, so the listener never outlives `this`.
    if (eng::UiToggle* t = toggle()) {
        listening_ = true;
        t->addValueListener([this](bool) {
            if (!isActiveAndEnabled()) return;
            if (m_isMusic)
                ClickOptionMusic();
            else
                ClickOptionSoundSfx();
        });
    }
}

void SoundOptionControl::onStart() {
    listen();  // a toggle added after this component
    // Shows the switch as it stands, without playing the click or restarting the music.
    if (eng::UiToggle* t = toggle())
        t->setOn(m_isMusic ? SoundEngine::m_isSoundMusic : SoundEngine::m_isSoundSFX, false);
}

namespace {
void keep(bool music, bool on) {
    // Loads the stored settings and changes one field, so that saving does not overwrite the other
    // settings with defaults.
    GameSettings s = GameSettings::load();
    (music ? s.music : s.sound) = on;
    s.save();
}
}  // namespace

void SoundOptionControl::ClickOptionSoundSfx() {
    // Takes the toggle's state instead of inverting the switch, so a second call for the same flip
    // leaves the same value. Without a toggle the switch goes off.
    SoundEngine::m_isSoundSFX = toggleOn();
    keep(false, SoundEngine::m_isSoundSFX);
    if (!SoundEngine::m_isSoundSFX) return;
    // PlayOneShot() checks the switch, so the click is heard only because the switch was set
    // above.
    if (SoundEngine* s = SoundEngine::getInstance()) s->PlayOneShot(s->_soundclick);
}

void SoundOptionControl::ClickOptionMusic() {
    SoundEngine::m_isSoundMusic = toggleOn();
    keep(true, SoundEngine::m_isSoundMusic);
    // The switch is already set and saved by now, so the choice holds even without a service.
    SoundEngine* s = SoundEngine::getInstance();
    if (!s) return;
    if (!SoundEngine::m_isSoundMusic) {
        if (eng::SoundSource* bg = s->_AUdioSourceBG.get()) bg->stop();
        return;
    }
    s->PlayLoop(m_isInGame ? s->_soundBG2 : s->_soundBG1);
}

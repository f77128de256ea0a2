/*
 * Ties the panel's widgets to the stored settings. The buttons arrive through actions bound by
 * name in onStart, the toggles through value listeners. Each change loads the settings, alters one
 * field and goes through save(), which stores them, lays the touch controls out again and
 * refreshes the widgets with show().
 */
#include "game/ui/SettingsPanel.h"

#include <algorithm>
#include <string>

#include "engine/input/input.h"
#include "engine/input/input_names.h"
#include "engine/platform/sdl_input.h"
#include "engine/platform/system_actions.h"
#include "engine/ui/ui_actions.h"
#include "game/progress/GameSettings.h"
#include "game/sound/SoundEngine.h"
#include "game/sound/SoundOptionControl.h"
#include "game/ui/GUIInGame.h"
#include "game/ui/TouchControlsLayout.h"

void SettingsPanel::onStart() {
    instance = this;
    const auto bind = [this](const char* name, auto fn) {
        eng::UiActions::bind(std::string("SettingsPanel.") + name, eng::UiActions::Action(fn),
                             this);
    };
    bind("Open", [this] { Open(); });
    bind("Close", [this] { Close(); });
    bind("TouchSizeDown", [this] { ChangeTouchSize(-1); });
    bind("TouchSizeUp", [this] { ChangeTouchSize(1); });
    bind("TouchOpacityDown", [this] { ChangeTouchOpacity(-1); });
    bind("TouchOpacityUp", [this] { ChangeTouchOpacity(1); });
    // The toggles live and end with the panel, so the listeners never outlive `this`.
    if (eng::UiToggle* t = m_ToggleFullscreen.get())
        t->addValueListener([this](bool on) {
            // Loaded afresh rather than kept in the panel, so the save carries the current value
            // of the other settings along.
            GameSettings s = GameSettings::load();
            s.fullscreen = on;
            save(s);
            eng::SystemActions::setFullscreen(on);
        });
    if (eng::UiToggle* t = m_ToggleLeftHanded.get())
        t->addValueListener([this](bool on) {
            GameSettings s = GameSettings::load();
            s.leftHanded = on;
            save(s);
        });
    // The same panel serves the menu and the levels: the music it restarts is the scene's.
    const bool inGame = object().getInParent<GUIInGame>() != nullptr;
    if (eng::SceneObject* p = m_Panel.get()) {
        for (SoundOptionControl* c : p->getAllInChildren<SoundOptionControl>(true))
            c->m_isInGame = inGame;
        p->setActive(false);
    }
}

void SettingsPanel::onDestroy() {
    // A panel that has since taken over `instance` is left in place.
    if (instance.get() == this) instance = nullptr;
}

void SettingsPanel::onFrame() {
    if (!isOpen() || !eng::Input::get().pressed(eng::input_names::kBack)) return;
    Close();
    // Once Close() has run, isOpen() is false, so the frame number is what still marks this Back
    // as used. Closed in frame 500, takesBack() stays true for the rest of 500 and turns false in
    // 501.
    closedByBackFrame_ = eng::runtime().clock().frame();
}

bool SettingsPanel::isOpen() const {
    eng::SceneObject* p = m_Panel.get();
    return p && p->activeInHierarchy();
}

bool SettingsPanel::takesBack() {
    SettingsPanel* s = instance.get();
    // Two tests make the answer independent of update order: a caller that runs before onFrame()
    // sees the panel open, one that runs after it sees the matching frame number.
    return s && (s->isOpen() || s->closedByBackFrame_ == eng::runtime().clock().frame());
}

void SettingsPanel::Open() {
    if (eng::SceneObject* p = m_Panel.get()) p->setActive(true);
    // Refilled at each opening, as settings or key bindings may have changed since the last one.
    show();
    if (SoundEngine* s = SoundEngine::getInstance()) s->PlayOneShot(GameClip::Click);
}

void SettingsPanel::Close() {
    if (eng::SceneObject* p = m_Panel.get()) p->setActive(false);
}

void SettingsPanel::show() {
    const GameSettings s = GameSettings::load();
    // Setting the toggles here must not run their listeners: those call save(), which comes back
    // to show().
    if (eng::UiToggle* t = m_ToggleFullscreen.get()) t->setOn(s.fullscreen, false);
    if (eng::UiToggle* t = m_ToggleLeftHanded.get()) t->setOn(s.leftHanded, false);
    if (eng::UiText* t = m_TextTouchSize.get()) t->text = std::to_string(s.touchSize) + "%";
    if (eng::UiText* t = m_TextTouchOpacity.get()) t->text = std::to_string(s.touchOpacity) + "%";
    if (eng::UiText* t = m_TextKeys.get()) t->text = eng::SdlInput::describeBindings();
}

void SettingsPanel::save(const GameSettings& s) {
    // Must come before show(), which reads the settings back from the store and not from `s`.
    s.save();
    TouchControlsLayout::applyEverywhere(s);
    show();
}

void SettingsPanel::ChangeTouchSize(int steps) {
    GameSettings s = GameSettings::load();
    // A step past a limit stops on it: one step down from kTouchSizeMin gives kTouchSizeMin again.
    s.touchSize = std::clamp(s.touchSize + steps * GameSettings::kStep, GameSettings::kTouchSizeMin,
                             GameSettings::kTouchSizeMax);
    save(s);
}

void SettingsPanel::ChangeTouchOpacity(int steps) {
    GameSettings s = GameSettings::load();
    s.touchOpacity = std::clamp(s.touchOpacity + steps * GameSettings::kStep,
                                GameSettings::kTouchOpacityMin, GameSettings::kTouchOpacityMax);
    save(s);
}

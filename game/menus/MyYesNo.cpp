/*
 * Opens, closes and answers the quit question. The panel's own active state is the only record of
 * whether the question is open, so the back key simply flips it; yes asks the platform layer to
 * quit and no hides the panel.
 */
#include "game/menus/MyYesNo.h"

#include "engine/input/input.h"
#include "engine/input/input_names.h"
#include "engine/platform/system_actions.h"
#include "engine/ui/ui_actions.h"
#include "game/ui/SettingsPanel.h"

void MyYesNo::onStart() {
    eng::UiActions::bind(
        "MyYesNo.PressYes", [this] { PressYes(); }, this);
    eng::UiActions::bind(
        "MyYesNo.PressNo", [this] { PressNo(); }, this);
    if (eng::SceneObject* panel = m_panel.get()) panel->setActive(false);
}

void MyYesNo::onFrame() {
    // While the settings panel claims the back key, the press is left to it and the question stays
    // as it is.
    if (!eng::Input::get().pressed(eng::input_names::kBack) || SettingsPanel::takesBack()) return;
    if (eng::SceneObject* panel = m_panel.get()) panel->setActive(!panel->activeSelf());
}

void MyYesNo::PressYes() {
    eng::SystemActions::requestQuit();
}

void MyYesNo::PressNo() {
    if (eng::SceneObject* panel = m_panel.get()) panel->setActive(false);
}

/*
 * Keeps one dialog alive across scenes: the first to start claims the shared instance, while a
 * later one destroys itself before it can bind the button action, which hides the panel.
 */
#include "game/menus/VideoAdsDialog.h"

#include "engine/core/log.h"
#include "engine/ui/ui_actions.h"

void VideoAdsDialog::onStart() {
    if (instance && instance.get() != this) {
        eng::Log::write("Destroy This");
        eng::runtime().destroy(&object());
        return;
    }
    instance = this;
    if (object().parent()) object().setParent(nullptr);  // only a root survives scenes
    object().keepAcrossScenes();
    eng::UiActions::bind(
        "VideoAdsDialog.PressNo", [this] { PressNo(); }, this);
}

void VideoAdsDialog::PressNo() {
    if (eng::SceneObject* panel = m_panel.get()) panel->setActive(false);
}

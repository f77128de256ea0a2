/*
 * Each change of value goes through setOn(), which updates the checkmark before telling the named
 * handler and then the listeners.
 */
#include "engine/ui/ui_toggle.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_actions.h"

namespace eng {

void UiToggle::setOn(bool on, bool notify) {
    if (isOn == on) return;
    isOn = on;
    showCheckmark();
    if (!notify) return;
    if (!onValueChanged.empty()) UiActions::invoke(onValueChanged, isOn);
    // Loops over a copy, so a listener may add another without invalidating the iteration; the new
    // one first hears the next change.
    auto listeners = listeners_;
    for (auto& fn : listeners) fn(isOn);
}

void UiToggle::applyLook(Color& tint, std::string& frame) const {
    const std::string& stateFrame = isOn ? frameOn : frameOff;
    if (!stateFrame.empty()) frame = stateFrame;
    tint = tinted(tint, isOn ? colorOn : colorOff);
    UiPressable::applyLook(tint, frame);
}

void UiToggle::showCheckmark() {
    if (SceneObject* mark = checkmark.get()) mark->setActive(isOn);
}

}  // namespace eng

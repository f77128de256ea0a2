#include "engine/ui/ui_pressable.h"

#include "engine/core/scene_object.h"

namespace eng {

bool UiPressable::usable() const {
    return interactable && enabled() && !destroyed() && object().inScene() &&
           object().activeInHierarchy();
}

bool UiPressable::click() {
    if (!usable()) return false;
    activate();
    return true;
}

void UiPressable::applyLook(Color& tint, std::string& frame) const {
    // The disabled look is the layout's (UiSpace::tint), so it covers what sits on the control.
    if (interactable && isPressed()) {
        tint = tinted(tint, pressedColor);
        if (!pressedFrame.empty()) frame = pressedFrame;
    } else if (interactable && focused_) {
        tint = tinted(tint, focusedColor);
    }
}

void UiPressable::beginPress(int touchId) {
    pressTouch_ = touchId;
    pointerInside_ = true;
}

void UiPressable::endPress() {
    pressTouch_.reset();
    pointerInside_ = false;
}

}  // namespace eng

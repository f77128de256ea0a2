#include "engine/ui/ui_pressable.h"

#include "engine/core/scene_object.h"

namespace eng {

bool UiPressable::usable() const {
    return interactable && enabled() && !lifecycle().destroyed && object().inScene() &&
           object().activeInHierarchy();
}

bool UiPressable::click() {
    if (!usable()) return false;
    activate();
    return true;
}

void UiPressable::applyLook(Color& tint, std::string& frame) const {
    if (!interactable) {
        tint = tinted(tint, disabledColor);
    } else if (isPressed()) {
        tint = tinted(tint, pressedColor);
        if (!pressedFrame.empty()) frame = pressedFrame;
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

/*
 * Mirrors one touch into a named Input button and shrinks the object while it lasts, putting back
 * the scale saved at the press.
 */
#include "engine/input/virtual_controls/virtual_button.h"

#include "engine/core/scene_object.h"

namespace eng {

void VirtualButton::touchBegan(const Touch&) {
    Input::get().setButton(buttonName, true, InputSource::VirtualControls);
    restScale_ = object().localScale();
    object().setLocalScale(restScale_ * pressedScale);
}

void VirtualButton::touchEnded() {
    Input::get().setButton(buttonName, false, InputSource::VirtualControls);
    object().setLocalScale(restScale_);
}

}  // namespace eng

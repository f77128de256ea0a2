/*
 * Registers the button, the joystick and their shared base as components, so that one call covers
 * all the on-screen control classes.
 */
#include "engine/input/virtual_controls/virtual_controls_classes.h"

#include "engine/input/virtual_controls/virtual_button.h"
#include "engine/input/virtual_controls/virtual_control.h"
#include "engine/input/virtual_controls/virtual_joystick.h"

namespace eng {

void registerVirtualControlClasses() {
    registerComponent<VirtualButton>();
    registerComponent<VirtualControl>();
    registerComponent<VirtualJoystick>();
}

}  // namespace eng

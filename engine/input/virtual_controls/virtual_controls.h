#pragma once
// The on-screen controls in one include: the joystick (axis "Horizontal") and the buttons
// ("Jump", "Fire1") that a touch phone plays with. They live in the module
// engine/input/virtual_controls (engine_virtual_controls), which builds on the interface
// widgets; the content places them (assets/recipes/VirtualControls.json).
#include "engine/input/virtual_controls/virtual_button.h"
#include "engine/input/virtual_controls/virtual_control.h"
#include "engine/input/virtual_controls/virtual_joystick.h"

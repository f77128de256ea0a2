#pragma once
// Turns SDL's events into eng::Input: keyboard and gamepad into the axis "Horizontal" and the
// buttons "Jump", "Fire1" and "Back"; fingers and the mouse into touches (the mouse is touch
// -1, held only while a button is down). Every key is also reported by its SDL name, so code
// can ask for "F9" or "Escape".
//
//   keyboard   Left/A, Right/D steer; Space, Up, W, K jump; J, X, Left Ctrl fire; Escape back
//   gamepad    left stick or d-pad steers; A jumps; X or Y fires; B, Back and Start are "Back"

union SDL_Event;

namespace eng {

class Input;

class SdlInput {
public:
    // Call once before the first event (opens game controllers as they connect).
    static void init();
    // One event; returns false for a quit request.
    static bool handle(const SDL_Event& e, Input& in);

    static constexpr float kStickDeadZone = 0.2f;
};

}  // namespace eng

#pragma once
// Turns SDL's events into eng::Input: keyboard and gamepad into the axes "Horizontal" and
// "Vertical" (upward; only down is bound, up being the jump) and the
// buttons "Jump", "Fire1" and "Back"; fingers and the mouse into touches (the mouse is touch
// -1, held only while a button is down). Every key is also reported by its SDL name, so code
// can ask for "F9" or "Escape".
//
//   keyboard   Left/A, Right/D steer; Down/S down; Space, Up, W, K jump; J, X, Left Ctrl
//              fire; Escape back
//              (changeable: see loadBindings)
//   gamepad    left stick or d-pad steers (and points down); A jumps; X or Y fires; B, Back and
//              Start are "Back"
//   interface  the arrows and Enter, the d-pad and A, also press "NavUp", "NavDown", "NavLeft",
//              "NavRight" and "Submit", which move the interface's focus (ui_focus.h); these
//              keys are fixed

#include <string>

union SDL_Event;

namespace eng {

class Input;

class SdlInput {
  public:
    // Call once before the first event (opens game controllers as they connect).
    static void init();
    // One event; returns false for a quit request.
    static bool handle(const SDL_Event& e, Input& in);

    // Replaces the keyboard bindings from a JSON settings file, by SDL key names:
    //   {"Left": ["Left", "A"], "Right": ["Right", "D"], "Jump": ["Space"], "Fire1": ["J"],
    //    "Back": ["Escape"]}
    // Actions left out keep their keys. False (and a log line) when the file is unreadable or
    // malformed; the bindings then stay as they were.
    static bool loadBindings(const std::string& path);
    static void resetBindings();
    // Adds gamepad mappings from a file in SDL's controller database format, one controller a
    // line ("GUID,name,a:b0,b:b1,...,platform:Linux,"); lines for other systems are skipped.
    // A missing file adds nothing and says nothing; a file that adds no mapping for this
    // system is one log line. Returns how many mappings it added.
    static int loadGamepadMappings(const std::string& path);
    // The keys of each action as the player reads them: "Jump: Space, Up, W, K", one action a
    // line, in the order Left, Right, Down, Jump, Fire1, Back (the settings panel shows it).
    static std::string describeBindings();

    static constexpr float kStickDeadZone = 0.2f;
};

}  // namespace eng

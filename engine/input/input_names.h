#pragma once
// The names of the game's buttons and axes, as the input files, routes and recorded runs
// spell them (docs/glossary.md): every producer of input and every reader uses these.

namespace eng::input_names {

// Axes.
inline constexpr const char* kHorizontal = "Horizontal";
inline constexpr const char* kVertical = "Vertical";
inline constexpr const char* kScrollWheel = "Mouse ScrollWheel";

// Buttons.
inline constexpr const char* kLeft = "Left";
inline constexpr const char* kRight = "Right";
inline constexpr const char* kDown = "Down";
inline constexpr const char* kJump = "Jump";
inline constexpr const char* kFire = "Fire1";
inline constexpr const char* kBack = "Back";
inline constexpr const char* kSubmit = "Submit";

}  // namespace eng::input_names

#pragma once
// Keyboard and gamepad reach for every button: the arrows (or the d-pad) move a focus between
// the controls a tap could reach now, Enter (or A) presses the focused one, and Back stays
// what each panel makes of it. The focus starts on the control nearest the screen's centre
// (the panels put their main choice there) at the first arrow press, and a touch or the mouse
// takes it away again, so players who tap never see it.
//
// Input buttons: "NavUp", "NavDown", "NavLeft", "NavRight" and "Submit".

#include <optional>
#include <vector>

#include "engine/ui/ui_rect.h"

namespace eng {

enum class NavDirection { Up, Down, Left, Right };

// The control to move to from `from` in `dir`, among `rects` (screen rects, y downward): the
// nearest whose centre lies that way, distance across the direction counting double, so a
// row or a column is followed before a diagonal. Nothing when nothing lies that way.
std::optional<size_t> focusNeighbour(const std::vector<ScreenRect>& rects, size_t from,
                                     NavDirection dir);

// Where the focus starts: the rect nearest `center`.
std::optional<size_t> focusStart(const std::vector<ScreenRect>& rects, Vec2 center);

// Every rect the arrows can lead to from `start` (itself included), in the order reached:
// what a screen's layout must make whole, or some control has no key to reach it.
std::vector<size_t> focusReach(const std::vector<ScreenRect>& rects, size_t start);

}  // namespace eng

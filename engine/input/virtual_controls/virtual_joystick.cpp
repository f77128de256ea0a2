/*
 * Turns the thumb's screen offset into axis values and a knob position. touchMoved() divides out
 * the canvas scale, passes the offset through tilt() and hands the result to write(), which
 * touchEnded() also calls, with zero, to centre the stick.
 */
#include "engine/input/virtual_controls/virtual_joystick.h"

#include <cmath>

#include "engine/core/scene_object.h"

namespace eng {

Vec2 VirtualJoystick::tilt(Vec2 offset, float radius, float deadZone) {
    if (radius <= 0) return {};
    auto axis = [&](float pixels) {
        // With radius 100 and dead zone 0.15, 10 pixels give 0.1 and read 0, 50 give 0.5, and 130
        // clamp to 1.
        float v = clamp(pixels / radius, -1, 1);
        return std::fabs(v) < deadZone ? 0.f : v;
    };
    return {axis(offset.x), axis(-offset.y)};
}

float VirtualJoystick::reach() const {
    if (radius > 0) return radius;
    auto* rect = get<UiRect>();
    return rect ? rect->size.x / 2 : 0;
}

void VirtualJoystick::touchMoved(const Touch& t) {
    std::optional<UiSpace> space = resolveUiSpace(object());
    if (!space || space->scale.x == 0 || space->scale.y == 0) return;
    Vec2 screenOffset = t.position - space->rect.center();
    Vec2 offset{screenOffset.x / std::fabs(space->scale.x),
                screenOffset.y / std::fabs(space->scale.y)};
    float r = reach();
    write(tilt(offset, r, deadZone));
    if (SceneObject* k = knob.get())
        if (auto* kr = k->get<UiRect>()) {
            float len = offset.length();
            // Scaling both parts keeps the direction: an offset of (30, 40) has length 50, and a
            // reach of 25 halves it to (15, 20).
            kr->offset = len > r && len > 0 ? offset * (r / len) : offset;
        }
}

void VirtualJoystick::touchEnded() {
    write({});
    if (SceneObject* k = knob.get())
        if (auto* kr = k->get<UiRect>()) kr->offset = {};
}

void VirtualJoystick::write(Vec2 v) {
    // Only changes are written: writing marks the stick as the input in use.
    Input& in = Input::get();
    if (!horizontalAxis.empty() && v.x != value_.x)
        in.setAxis(horizontalAxis, v.x, InputSource::VirtualControls);
    if (!verticalAxis.empty() && v.y != value_.y)
        in.setAxis(verticalAxis, v.y, InputSource::VirtualControls);
    value_ = v;
}

}  // namespace eng

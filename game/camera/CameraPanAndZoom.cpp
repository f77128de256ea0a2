/*
 * Moves and zooms the map view from touches, the wheel and the focused button, in that order, then
 * clamps the result once per frame. onStart works out the limits for the camera's centre, then
 * shifts the camera to its world and records that place for CurrentLevelPosition. A drag is
 * measured from what pointer down stored: the touched world point and the camera's position.
 */
#include "game/camera/CameraPanAndZoom.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/input/input_names.h"
#include "engine/render/ortho_camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_world_anchor.h"
#include "game/progress/score_control.h"

namespace {

// The primary pointer: the mouse, else the first finger.
const eng::Touch* primaryPointer(const std::vector<eng::Touch>& touches) {
    for (const eng::Touch& t : touches)
        if (t.id == -1) return &t;
    return touches.empty() ? nullptr : &touches.front();
}

eng::Vec3 worldUnder(const eng::OrthoCamera& camera, eng::Vec2 screen) {
    const eng::Vec2 w = camera.screenToWorld(screen);
    return {w.x, w.y, 0};
}

}  // namespace

void CameraPanAndZoom::onStart() {
    instance = this;
    eng::OrthoCamera* camera = get<eng::OrthoCamera>();
    if (!camera) camera = eng::OrthoCamera::main();
    const eng::Vec3 p = object().position();
    if (camera) {
        const float hh = camera->size;
        const float hw = camera->size * (camera->aspect() > 0 ? camera->aspect() : 16.f / 9.f);
        eng::Vec2 o{}, z{};
        if (eng::BoxCollision* box = m_BoxLimitCamera.get()) {
            o = box->offset;
            z = box->size;
        }
        // Limits for the centre, so the box is inset by half a view. A box 40 wide around x 0,
        // seen at size 5 and 16:9, allows -11.11 to 11.11. They use the position from before the
        // shift to a world, so the box does not shift along.
        boundsMin = {p.x + o.x - z.x / 2 + hw, p.y + o.y - z.y / 2 + hh, p.z};
        boundsMax = {p.x + o.x + z.x / 2 - hw, p.y + o.y + z.y / 2 - hh, p.z};
    }
    // Over the world of the newest unlocked level.
    const int world = (ScoreControl::values().m_UnblockLevel.Get() - 1) / kLevelsPerWorld;
    object().setPosition({p.x + kWorldSpacing * float(world), p.y, p.z});
    m_CurrentPosittion = object().position();
}

void CameraPanAndZoom::onFrame() {
    eng::OrthoCamera* camera = get<eng::OrthoCamera>();
    if (!camera) return;
    const eng::Input& in = eng::Input::get();
    const std::vector<eng::Touch>& touches = in.touches();
    const eng::Touch* pointer = primaryPointer(touches);

    // pointer down: remember where the drag starts
    if (pointer && pointer->phase == eng::Touch::Phase::Began) {
        touchStart = worldUnder(*camera, pointer->position);
        isMove = false;
        m_BeginCam = object().position();
    }

    int fingers = 0;
    // The mouse has id -1 and is not counted, nor is a finger that was lifted this frame.
    for (const eng::Touch& t : touches) fingers += t.id >= 0 && t.phase != eng::Touch::Phase::Ended;
    if (fingers == 2) {
        // pinch: spreading the fingers zooms in
        const eng::Touch* a = nullptr;
        const eng::Touch* b = nullptr;
        // Uses the same test as the count above, so exactly two touches pass and both pointers are
        // set before they are read.
        for (const eng::Touch& t : touches) {
            if (t.id < 0 || t.phase == eng::Touch::Phase::Ended) continue;
            (a ? b : a) = &t;
        }
        // Taking off each delta gives last frame's spread. Growing from 200 to 250 pixels makes an
        // increment of 0.5, so size 5 becomes 4.5.
        const float previous = ((a->position - a->delta) - (b->position - b->delta)).length();
        const float current = (a->position - b->position).length();
        zoom((current - previous) * kPinchFactor);
    } else if (pointer && pointer->phase != eng::Touch::Phase::Ended) {
        // drag: the world point first touched stays under the finger
        const eng::Vec3 now = worldUnder(*camera, pointer->position);
        const eng::Vec3 p = object().position();
        // `now` is seen through the camera's current position, so the difference is just the step
        // still owed. If x 3 was touched and x 5 is now under the finger, the camera moves by -2.
        object().setPosition({p.x + touchStart.x - now.x, p.y + touchStart.y - now.y, p.z});
        const eng::Vec3 c = object().position();
        // Not refreshed on the frame the pointer ends, so the value outlives the release until the
        // next pointer down.
        isMove = std::fabs(m_BeginCam.x - c.x) + std::fabs(m_BeginCam.y - c.y) > kDragThreshold;
    }

    zoom(in.axis(eng::input_names::kScrollWheel));
    followFocus(*camera);

    const eng::Vec3 p = object().position();
    // std::clamp needs its low limit not above its high one; when the view is larger than the box,
    // the range shrinks to boundsMin.
    object().setPosition({std::clamp(p.x, boundsMin.x, std::max(boundsMin.x, boundsMax.x)),
                          std::clamp(p.y, boundsMin.y, std::max(boundsMin.y, boundsMax.y)), p.z});
}

void CameraPanAndZoom::followFocus(const eng::OrthoCamera& camera) {
    // The arrows may lead to a level button off the screen: bring its island into view.
    eng::UiInput* ui = eng::runtime().system<eng::UiInput>();
    eng::UiPressable* focused = ui ? ui->focused() : nullptr;
    eng::UiWorldAnchor* anchor = focused ? focused->get<eng::UiWorldAnchor>() : nullptr;
    if (!anchor) return;
    const float halfW = camera.size * camera.aspect(), halfH = camera.size;
    const eng::Vec2 at = anchor->worldPosition;
    const eng::Vec3 p = object().position();
    eng::Vec3 to = p;
    // At size 5 the margin is 1, so with a half width of 8.89 a button more than 7.89 from the
    // centre recentres that axis, in one jump.
    const float margin = 0.2f * halfH;  // a button at the very edge is not in view
    if (at.x < p.x - halfW + margin || at.x > p.x + halfW - margin) to.x = at.x;
    if (at.y < p.y - halfH + margin || at.y > p.y + halfH - margin) to.y = at.y;
    if (to.x != p.x || to.y != p.y) object().setPosition(to);
}

void CameraPanAndZoom::CurrentLevelPosition() {
    eng::Tween::move(object(), {m_CurrentPosittion.x, m_CurrentPosittion.y}, kBackSeconds);
}

void CameraPanAndZoom::zoom(float increment) {
    eng::OrthoCamera* camera = get<eng::OrthoCamera>();
    if (!camera || increment == 0) return;
    camera->size = std::clamp(camera->size - increment, zoomOutMin, zoomOutMax);
}

/*
 * Eases the view toward a point ahead of the hero, holds it inside a bounds box and rounds it to
 * screen pixels. InitCameraBound supplies the box and the lens and switches following on; until
 * then both frame methods return at once. readBounds turns the box into world corners, which
 * onFrame clamps against after moving.
 */
#include "game/camera/CameraControllerScript.h"

#include <cmath>

#include "engine/render/screen.h"
#include "game/roles/GameNames.h"

namespace {
// The lower limit wins when a box is narrower than the view.
float clampLowFirst(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}
}  // namespace

void CameraControllerScript::onStart() {
    instance = this;
    if (findPlayer()) {
        const eng::Vec3 here = object().position();
        // Only x and y come from the hero; the camera keeps its own depth.
        object().setPosition(eng::Vec3(player->position().x, player->position().y, here.z));
    }
}

bool CameraControllerScript::findPlayer() {
    if (eng::SceneObject* hero = eng::runtime().findWithTag(game_names::kHeroTag)) {
        player = hero;
        playerMovement = hero->get<PlayerMovement>();
    }
    // Tells whether a hero is held at all: a search that finds nothing leaves the earlier
    // references as they were.
    return static_cast<bool>(player);
}

void CameraControllerScript::onDestroy() {
    // If a newer camera has registered itself meanwhile, its entry must survive this one's end.
    if (instance.get() == this) instance = nullptr;
}

float CameraControllerScript::halfHeight() const {
    return mainCamera ? mainCamera->size : eng::OrthoCamera::kDefaultSize;
}

float CameraControllerScript::halfWidth() const {
    const int h = eng::Screen::height();
    // The cast avoids integer division. At 1920x1080 the aspect is 1.78, so size 5 gives a half
    // width of 8.89.
    const float aspect = h > 0 ? static_cast<float>(eng::Screen::width()) / h : 1.f;
    return halfHeight() * aspect;
}

float CameraControllerScript::lookAhead() const {
    return Vec3Offset.x + lookAheadShare * (2 * halfWidth());
}

void CameraControllerScript::onFrame() {
    // 1.
    if (!cameraBounds) return;
    // A hero that came into the level after the camera started is picked up here.
    if (!player) findPlayer();
    if (playerMovement && playerMovement->isDie) return;
    // 2.
    eng::Vec3 pos = object().position();
    float cx = pos.x, cy = pos.y;
    const float dt = eng::gameClock().frameDt();
    // 3. Dead zone, then an eased catch-up toward the target itself.
    if (isFollowing && player) {
        const eng::Vec2 p = player->position2();
        const float tx = p.x + lookAhead();
        // Capped at 1 so a long frame lands on the target instead of passing it. At rate 3 and a
        // 0.02 s frame, a gap of 2 shrinks by 6%, or 0.12.
        if (std::fabs(cx - tx) > margin.x) cx = eng::lerp(cx, tx, std::min(1.f, smoothing.x * dt));
        const float ty = p.y + Vec3Offset.y;
        if (std::fabs(cy - ty) > margin.y) cy = eng::lerp(cy, ty, std::min(1.f, smoothing.y * dt));
    }
    // 4-5.
    const float hw = halfWidth(), hh = halfHeight();
    cx = clampLowFirst(cx, min.x + hw, max.x - hw);
    // With a box from 0 to 10 and half height 5, the centre may lie between 5 and 15.
    cy = clampLowFirst(cy, min.y + hh, max.y + hh);
    // 6.
    object().setPosition(eng::Vec3(cx, cy, pos.z));
}

void CameraControllerScript::onLateFrame() {
    if (!cameraBounds) return;
    eng::Vec3 pos = object().position();
    object().setPosition(eng::Vec3(RoundToNearestPixel(pos.x, mainCamera.get()),
                                   RoundToNearestPixel(pos.y, mainCamera.get()), pos.z));
}

void CameraControllerScript::readBounds() {
    // From the box's own shape and transform: exact, and known before physics has built it.
    if (eng::BoxCollision* box = cameraBounds.get()) {
        const eng::SceneObject& o = box->object();
        const eng::Vec3 scale = o.lossyScale();
        const eng::Vec2 center = o.transformPoint(box->offset);
        // fabs keeps min below max when the object is mirrored by a negative scale.
        const eng::Vec2 half{box->size.x * std::fabs(scale.x) / 2,
                             box->size.y * std::fabs(scale.y) / 2};
        min = eng::Vec3(center - half, 0);
        max = eng::Vec3(center + half, 0);
    }
}

void CameraControllerScript::InitCameraBound(eng::BoxCollision* box) {
    cameraBounds = box;
    readBounds();
    isFollowing = true;
    mainCamera = get<eng::OrthoCamera>();
}

void CameraControllerScript::UpdateBounds() {
    // The corners are a copy, so a box that moves or changes size needs this call.
    if (cameraBounds) readBounds();
}

void CameraControllerScript::SetRCorrectPosWithPlayer() {
    if (!player) return;
    object().setPosition(player->position() + eng::Vec3(lookAhead(), Vec3Offset.y, Vec3Offset.z));
}

float CameraControllerScript::RoundToNearestPixel(float units, const eng::OrthoCamera* camera) {
    if (!camera || camera->size <= 0) return units;
    const int screenHeight = eng::Screen::height();
    if (screenHeight <= 0) return units;
    // Size 5 on 1080 rows gives 108 pixels per unit: 1.234 becomes 133.27, rounds to 133 and
    // returns as 1.2315.
    const float pixelsPerUnit = screenHeight / (2 * camera->size);
    const float p = eng::roundHalfToEven(pixelsPerUnit * units);
    return p / (screenHeight / (2 * camera->size));
}

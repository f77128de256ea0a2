/*
 * Shakes a camera by writing a fresh random viewOffset every late frame until the time runs out.
 * The static helpers find or add the component and call start(), which sets the state that
 * onLateFrame() counts down.
 */
#include "engine/effects/camera_shake.h"

#include <algorithm>

#include "engine/render/ortho_camera.h"

namespace eng {

CameraShake* CameraShake::shake(OrthoCamera& camera, float duration, float amount) {
    CameraShake* s = camera.get<CameraShake>();
    if (!s) s = camera.object().add<CameraShake>();
    s->start(duration, amount);
    return s;
}

CameraShake* CameraShake::shakeMain(float duration, float amount) {
    OrthoCamera* cam = OrthoCamera::main();
    return cam ? shake(*cam, duration, amount) : nullptr;
}

void CameraShake::start(float duration, float amount) {
    if (duration <= 0 || amount <= 0) return;
    if (remaining_ <= 0) {
        remaining_ = duration_ = duration;
        amount_ = amount;
        return;
    }
    // With 0.1 s left of a 0.3 s shake, start(0.2, ...) gives remaining 0.2 and duration 0.3, so
    // the fade resumes at two thirds strength.
    remaining_ = std::max(remaining_, duration);
    duration_ = std::max(duration_, remaining_);
    amount_ = std::max(amount_, amount);
}

void CameraShake::setOffset(Vec2 v) {
    if (auto* cam = get<OrthoCamera>()) cam->viewOffset = v;
}

// After the cameras' followers (onLateFrame too, but any order works: only the offset moves).
void CameraShake::onLateFrame() {
    if (remaining_ <= 0) return;
    float dt = gameClock().dt();
    if (dt <= 0) return;  // paused: the view holds where it is
    remaining_ -= dt;
    if (remaining_ <= 0) {
        remaining_ = 0;
        setOffset({});
        return;
    }
    float strength = amount_ * (duration_ > 0 ? remaining_ / duration_ : 1.f);
    setOffset({Random::range(-strength, strength), Random::range(-strength, strength)});
}

void CameraShake::onDisable() {
    remaining_ = 0;
    // Must be cleared here: with remaining_ at zero, onLateFrame() returns early and would leave
    // the view displaced.
    setOffset({});
}

}  // namespace eng

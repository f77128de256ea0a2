#pragma once
// Shakes a camera's view for a while: each frame the view is pushed by a random offset of up
// to `amount` world units (fading to nothing over the shake), through OrthoCamera::viewOffset,
// so the camera object's position, which followers and bounds work on, never moves. Game time:
// a shake holds still while the game is paused and ends after `duration` seconds of play.
// A new shake while one runs takes the longer remaining time and the larger amount.
//
//     CameraShake::shakeMain(0.3f, 0.2f);     // the camera that draws the screen
//
// Offsets come from eng::Random, so a seeded simulator run shakes the same way every time.

#include "engine/core/core.h"

namespace eng {

class OrthoCamera;

class CameraShake : public Component {
    LP_COMPONENT(CameraShake, Component)
  public:
    // Shakes this camera (adds a CameraShake to its object when it has none).
    static CameraShake* shake(OrthoCamera& camera, float duration, float amount);
    static CameraShake* shakeMain(float duration, float amount);

    void start(float duration, float amount);
    bool isShaking() const { return remaining_ > 0; }
    float remaining() const { return remaining_; }

    void onLateFrame() override;
    void onDisable() override;

  private:
    void setOffset(Vec2 v);
    float remaining_ = 0, duration_ = 0, amount_ = 0;
};

}  // namespace eng

/*
 * Recomputes the height each frame from the stored start and total elapsed time, so frame steps do
 * not accumulate as drift.
 */
#include "game/enemies/UpDownMotion.h"

#include <cmath>
#include <numbers>

#include "game/enemies/EnemyServices.h"

void UpDownMotion::onStart() {
    restY_ = object().position().y;
    time_ = 0;
}

float UpDownMotion::offsetAt(float seconds) const {
    if (period <= 0) return 0;
    const float turn = 2 * std::numbers::pi_v<float> * (seconds / period + phase);
    // With distance 1, period 2 and phase 0, the offset is 0 at 0 s, -0.5 at 0.5 s and -1 at 1 s.
    return -distance * 0.5f * (1 - std::cos(turn));
}

void UpDownMotion::onFrame() {
    time_ += enemy_services::frameTime();
    eng::Vec3 p = object().position();
    p.y = restY_ + offsetAt(time_);
    object().setPosition(p);
}

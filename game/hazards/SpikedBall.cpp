/*
 * Drives the ball by rotation tweens. After the first delay, begin starts either an endless linear
 * spin or a half swing; when a swing completes, swingFrom starts the next one towards the other
 * end, so the chain of callbacks keeps the pendulum going. Callbacks hold a Ref and stop the chain
 * once the ball is gone.
 */
#include "game/hazards/SpikedBall.h"

#include <cmath>

#include "engine/tween/tween.h"

namespace {
float wrap360(float degrees) {
    float a = std::fmod(degrees, 360.f);
    return a < 0 ? a + 360 : a;
}
// From `from` to the same direction as `to`, the shorter way round.
float nearest(float from, float to) {
    // From 290 to 70 the raw difference is -220, which becomes +140, so the result is 430: the
    // same direction as 70, reached without going the long way round.
    float d = std::fmod(to - from, 360.f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return from + d;
}
}  // namespace

void SpikedBall::onStart() {
    startRoutine(begin());
}

eng::Routine SpikedBall::begin() {
    co_await eng::waitSeconds(BeginTime);
    anim = get<eng::SpriteAnimator>();
    eng::SceneObject& o = object();
    const float start = o.localRotation();
    eng::Ref<SpikedBall> self(this);
    if (spins()) {
        // Each turn restarts from the starting orientation, so the spin never drifts.
        eng::Tween::rotate(o, start + AngleRotation, TimerRotationTime)
            .ease(eng::Ease::Linear)
            .loops(-1, eng::LoopMode::Restart);
        co_return;
    }
    eng::Tween::rotate(o, start + AngleRotation, TimerRotationTime * 0.5f)
        .ease(eng::Ease::InOutCubic)
        .onComplete([self] {
            if (SpikedBall* b = self.get()) b->swingFrom();
        });
}

void SpikedBall::swingFrom() {
    eng::SceneObject& o = object();
    const float now = wrap360(o.localRotation());
    // The end is read from the angle itself, not from a stored flag. With AngleRotation 70, an
    // angle of 70 lies within 69 to 71 and the next target is -70; at -70, wrapped to 290, the
    // target is 70.
    const bool atPlus =
        now > wrap360(AngleRotation) - kAtAmplitude && now < wrap360(AngleRotation) + kAtAmplitude;
    const float target = atPlus ? -AngleRotation : AngleRotation;
    eng::Ref<SpikedBall> self(this);
    eng::Tween::rotate(o, nearest(o.localRotation(), target), TimerRotationTime)
        .ease(eng::Ease::InOutCubic)
        .onComplete([self] {
            if (SpikedBall* b = self.get()) b->swingFrom();
        });
}

void SpikedBall::onPhysicsStep() {
    if (eng::SceneObject* s = spike.get()) s->setLocalRotation(-object().localRotation());
}

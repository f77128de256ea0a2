#pragma once
// A spiked ball on a chain that swings like a pendulum or, with AngleRotation exactly 360 or
// -360, spins without end. After BeginTime it swings from its angle to +AngleRotation in half
// a swing's time, then between -AngleRotation and +AngleRotation, TimerRotationTime a swing,
// eased in and out, always the shorter way round. The `spike` child is turned back every
// physics step (and again after the frame's tweens, so it shows no lag), so the spikes keep
// their world orientation while the ball swings.

#include "engine/animator/animator.h"
#include "engine/core/core.h"

class SpikedBall : public eng::Component {
    LP_COMPONENT(SpikedBall, eng::Component)
  public:
    static constexpr float kAtAmplitude = 1;  // degrees: "at the swing's end" within this

    LP_FIELD(eng::Ref<eng::SceneObject>, spike);
    LP_FIELD(float, BeginTime, = 0.3f);
    LP_FIELD(float, TimerRotationTime, = 2);
    LP_FIELD(float, AngleRotation, = 70);

    void onStart() override;
    void onPhysicsStep() override;
    void onLateFrame() override { onPhysicsStep(); }

    bool spins() const { return AngleRotation == 360 || AngleRotation == -360; }

  private:
    eng::Routine begin();
    void swingFrom();
    eng::Ref<eng::SpriteAnimator> anim;
};

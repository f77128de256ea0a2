#pragma once
// A fan that blows for TimerFanOnOff seconds, rests as long, and so on, starting at rest. Its
// wind (`winEffect`: the gusts' picture and a lift area that raises the hero) is shown only
// while it blows.

#include "engine/animator/animator.h"
#include "engine/core/core.h"

class FanWind : public eng::Component {
    LP_COMPONENT(FanWind, eng::Component)
  public:
    LP_FIELD(eng::Ref<eng::SceneObject>, winEffect);
    LP_FIELD(float, TimerFanOnOff, = 5);

  private:
    LP_FIELD(float, time, = 0);
    LP_FIELD(bool, isOFFState, = true);

  public:
    void onStart() override;
    void onFrame() override;
    bool blowing() const { return !isOFFState; }

  private:
    eng::Ref<eng::SpriteAnimator> anim;
};

#pragma once
// The leaping fireball: every m_timeWaiting seconds it leaps straight up at m_JumpY and gravity
// brings it back. It comes to rest where it started (in the lava it lives in) until the next
// leap, so its leaps stay the same height however long it waits between them. On the "Enemy"
// layer, its touch hurts the hero through the hero's contact check.

#include "engine/core/core.h"
#include "engine/physics/body.h"
#include "game/roles/HurtsHeroOnTouch.h"

class EnemyFireJump : public eng::Component, public HurtsHeroOnTouch {
    LP_COMPONENT(EnemyFireJump, eng::Component)
  public:
    LP_FIELD(float, m_timeWaiting, = 3);
    LP_FIELD(float, m_JumpY, = 9);
    LP_FIELD(float, time, = 0);
    eng::Ref<eng::PhysicsBody> rd;

    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;

    bool resting() const { return resting_; }

  private:
    void restAtStart();

    float restY_ = 0;
    float leapGravity_ = 1;  // the content's gravity scale, off while it rests
    bool resting_ = true;
};

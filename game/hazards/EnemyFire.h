#pragma once
// The spinning fire bar: a hub whose bar of flames (its children) turns clockwise at
// m_speedRotation degrees a second. It sits on the "Enemy" layer with one long trigger along the
// bar, and its touch hurts the hero through the hero's contact check. Each full turn it roars
// (_soundFireBar), only while the player can see it.

#include "engine/core/core.h"
#include "game/roles/HurtsHeroOnTouch.h"

class EnemyFire : public eng::Component, public HurtsHeroOnTouch {
    LP_COMPONENT(EnemyFire, eng::Component)
  public:
    static constexpr float kDegreesPerRoar = 360.f;

    LP_FIELD(float, m_speedRotation, = 150);

    void onFrame() override;

  private:
    float turnedSinceRoar_ = 0;  // degrees
};

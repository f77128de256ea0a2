#pragma once
// One shot of the hero's gun: it flies straight at a fixed speed, spinning, hurts the enemy or
// boss it touches, then pops up and back against its flight, fading out. A shot that leaves
// the screen is gone.

#include "engine/core/core.h"
#include "engine/render/sprite.h"
#include "game/roles/Direction.h"

class SimpleBullet : public eng::Component {
    LP_COMPONENT(SimpleBullet, eng::Component)
  public:
    static constexpr float kFlightSpin = 1080.f;  // degrees per second in flight
    static constexpr float kFallSpin = 360.f;     // after a hit
    static constexpr float kHitGravity = 3.f;
    static constexpr float kBounceBackDivisor = 7.f;
    static constexpr float kBounceUp = 4.f;
    static constexpr double kLifeAfterHit = 1.0;
    static constexpr float kFadeSeconds = 0.5f;

    LP_FIELD(float, bulletSpeed, = 12.f);
    // LEFT (1) when fired facing right: it then travels toward +x; RIGHT (2) toward -x.
    LP_FIELD(Direction, MY_DIRECTION, = Direction::LEFT);
    LP_FIELD(bool, isActive, = false);  // visible on screen
    LP_FIELD(bool, isDie, = false);     // has hit something
    LP_FIELD(float, angle, = 0.f);      // current spin, degrees
    LP_FIELD(eng::Ref<eng::Sprite>, m_renderer);

    void onStart() override;
    void onFrame() override;
    void onContactBegin(const eng::Contact& contact) override;

    void Fire();

  private:
    void findRenderer();
    void fly();  // straight along x at bulletSpeed
    uint64_t startFrame_ = 0;
};

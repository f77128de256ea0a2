#pragma once
// The fire boss's thrown hammer: starts up and forward, falls under its body's gravity and
// spins; on the first solid thing it meets it hops back, falls and fades within a second. An
// older enemy (EnemyTemplate) it hits dies. Its touch hurts the hero until it has hit
// something; it leaves the game as soon as it is off screen.
//
// Direction as the enemies' shots: LEFT flies toward +x. The boss sets MY_DIRECTION on each
// hammer it throws.

#include "engine/core/core.h"
#include "engine/render/sprite.h"
#include "game/roles/Direction.h"
#include "game/roles/HurtsHeroOnTouch.h"

class HammerEnemy : public eng::Component, public HurtsHeroOnTouch {
    LP_COMPONENT(HammerEnemy, eng::Component)
  public:
    static constexpr eng::Vec2 kThrow{6, 11};     // the throw's velocity, x toward its direction
    static constexpr float kFlightSpin = 1080.f;  // degrees per second
    static constexpr float kDyingSpin = 360.f;
    static constexpr float kDyingGravity = 3.f;
    static constexpr float kBounceBackDivisor = 7.f;
    static constexpr float kBounceUp = 4.f;
    static constexpr double kLifeWhenDying = 1.0;
    static constexpr float kFadeSeconds = 1.f;

  private:
    LP_FIELD(float, bulletSpeed, = 6.f);  // only for the hop once it hit something

  public:
    LP_FIELD(Direction, MY_DIRECTION, = Direction::LEFT);

    void onStart() override;
    void InitFire();
    void onFrame() override;
    void onContactBegin(const eng::Contact& contact) override;
    // Aims like the hero faces (RIGHT when the hero's sprite is mirrored); the boss does not.
    void Fire();

    bool harmsHeroNow() const override { return !isDie; }
    bool dying() const { return isDie; }

  private:
    bool fliesTowardPlusX() const { return MY_DIRECTION == Direction::LEFT; }
    LP_FIELD(bool, isActive, = false);
    LP_FIELD(bool, isDie, = false);
    LP_FIELD(float, angle, = 0.f);
    LP_FIELD(eng::Ref<eng::Sprite>, m_renderer);
    uint64_t startFrame_ = 0;
};

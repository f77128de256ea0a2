#pragma once
// The fire boss's fireball: flies along world x spinning fast, and on the first solid thing it
// meets it hops back, falls and fades within half a second. It hurts the hero on touch like any
// enemy, and is not told when it did: it keeps flying.
//
// Direction as the enemies' other shots (BulletEnemyCommond.h): LEFT flies toward +x. The boss
// sets MY_DIRECTION on each fireball it throws.

#include <string>

#include "engine/core/core.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "game/roles/Direction.h"
#include "game/roles/HurtsHeroOnTouch.h"

class BulletEnemy : public eng::Component, public HurtsHeroOnTouch {
    LP_COMPONENT(BulletEnemy, eng::Component)
  public:
    static constexpr float kFlightSpin = 1080.f;  // degrees per second
    static constexpr float kDyingSpin = 360.f;
    static constexpr float kDyingGravity = 3.f;
    static constexpr float kBounceBackDivisor = 7.f;
    static constexpr float kBounceUp = 4.f;
    static constexpr double kLifeWhenDying = 0.51;
    static constexpr float kFadeSeconds = 0.4f;

    // Only MY_DIRECTION is for others to set; the rest is listed for content and the dump.
    LP_FIELD(float, bulletSpeed, = 9.f);
    LP_FIELD(Direction, MY_DIRECTION, = Direction::LEFT);
    LP_FIELD(bool, isActive, = false);
    LP_FIELD(bool, isDie, = false);
    LP_FIELD(float, angle, = 0.f);
    LP_FIELD(eng::Ref<eng::Sprite>, m_renderer);
    // The frame of its atlas shown once it broke up; empty keeps the flight frame.
    LP_FIELD(std::string, hitFrame);

    void onStart() override;
    void onFrame() override;
    void onContactBegin(const eng::Contact& contact) override;
    // Aims like the hero faces (RIGHT when the hero's sprite is mirrored).
    void Fire();

  private:
    void findRenderer();
    bool fliesTowardPlusX() const { return MY_DIRECTION == Direction::LEFT; }
    uint64_t startFrame_ = 0;
};

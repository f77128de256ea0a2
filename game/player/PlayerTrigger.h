#pragma once
// Decides what a touch between the hero and a hostile thing means: a stomp that hurts the enemy
// and bounces the hero, a harmless touch, or a hit on the hero. It sits on the hero's contact
// trigger and acts once per collider that enters it; staying in contact repeats nothing.
//
// Stomp or side is decided by the feet box alone: the enemy's collider counts as struck from
// above when it reaches into the box centred 0.25 below the hero's feet sensor, 0.4 high and
// 0.6 wide or as wide as this trigger, whatever the hero's vertical speed. A flashing hero
// still stomps (see ColliTriggerNewEnemy). Enemies built on Entity settle the contact themselves
// and answer with what the hero does. On the "Enemy" layer, anything that HurtsHeroOnTouch
// (hazards, bosses, projectiles) hurts the hero; anything on the "Trap" layer does too.

#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "game/player/PlayerMovement.h"

class PlayerTrigger : public eng::Component {
    LP_COMPONENT(PlayerTrigger, eng::Component)
  public:
    static constexpr eng::Vec2 kFeetBoxSize{0.6f, 0.4f};
    static constexpr float kFeetBoxDrop = 0.25f;
    static constexpr float kFeetBoxAngle = 360.f;  // the same as none

    LP_FIELD(eng::Ref<PlayerMovement>, player);
    LP_FIELD(eng::LayerMask, whatIsEnemy);  // layers searched by the feet box

    void onStart() override;
    void onTriggerEnter(eng::Collider& other) override;

    void ColliTriggerOldEnemy(eng::Collider& other);
    void ColliTriggerNewEnemy(eng::Collider& other);

  private:
    // callbackHurt, then one more flash alongside the one it starts.
    void hurtHero();
    bool heroSafe() const;  // invulnerable or dead
    eng::Vec2 feetBoxSize() const;
};

#pragma once
// The hero as the rest of the game sees it. The hero's controller implements it; the level's
// areas, the items, the enemies, the interface and the advertising reward read and ask the hero
// only through it, so none of them depends on the hero's module (which sits above them all).
//
//     if (HeroView* hero = HeroView::current(); hero && !hero->isDead()) hero->bounceOffEnemy();

#include "engine/core/core.h"
#include "game/roles/ItemType.h"

namespace eng {
class PhysicsBody;
}  // namespace eng

class HeroView {
  public:
    virtual ~HeroView() = default;

    // ---- state
    virtual bool isDead() const = 0;
    // The short spell after a hit, while the hero flashes and nothing hurts it.
    virtual bool isInvulnerable() const = 0;
    virtual bool facesRight() const = 0;
    virtual bool standsOnGround() const = 0;
    virtual bool starPowerRuns() const = 0;
    // The running level is won or lost: nothing hurts the hero any more.
    virtual bool levelOver() const = 0;
    virtual int shotsLeft() const = 0;
    virtual eng::Vec2 heroPosition() const = 0;
    // The centre of the ground sensor (the hero's position when it has none).
    virtual eng::Vec2 feetPosition() const = 0;
    // This frame's horizontal input, -1 ... 1, and the run speed it is multiplied by.
    virtual float steerInput() const = 0;
    virtual float runSpeed() const = 0;
    virtual eng::PhysicsBody* body() const = 0;

    // ---- requests
    virtual void revive() = 0;
    virtual void takeItem(ITEM_TYPE kind) = 0;
    // The bounce after a stomp: up at a fraction of the jump, with the air jump back.
    virtual void bounceOffEnemy() = 0;
    // One hit, as a touch gives it; callers decide whether an invulnerable hero may be hit.
    virtual void hurt() = 0;

    // The running level's hero, null when there is none. The hero's controller sets itself
    // when it wakes; a hero that ends reads as none.
    static HeroView* current();
    static void setCurrent(eng::Component* hero);
    // The hero on this object (a live component implementing the view), or null.
    static HeroView* on(const eng::SceneObject& object) { return object.get<HeroView>(); }
};

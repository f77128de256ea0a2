#pragma once
// The jumping boss. It alternates between standing idle and jumping at the hero, each for a
// random time, sliding sideways toward the hero's current x while it jumps. From health 5 on it
// is in its second stage (the graph's angrier states and timings). It cannot be stomped: its
// touch hurts the hero while it lives, and only the hero's gun shots cost it health, one point
// each. At 0 the level is over and, 3 s later, won; the dead boss stays in the arena, harmless.
//
// Content: the boss object lies on the "Enemy" layer, carries the collider, sits under a parent
// object (a shot counts only through a collider whose object has one) and names its own health
// bar (healthBar).

#include "engine/animator/animator.h"
#include "engine/animator/state_behaviour.h"
#include "engine/core/core.h"
#include "game/roles/HurtsHeroOnTouch.h"
#include "game/roles/TakesGunHits.h"
#include "game/ui/HearthBar.h"

class Boss : public eng::Component, public HurtsHeroOnTouch, public TakesGunHits {
    LP_COMPONENT(Boss, eng::Component)
  public:
    static constexpr int kStageTwoHealth = 5;

    LP_FIELD(int, Maxhealth, = 10);
    LP_FIELD(int, heath, = 10);
    LP_FIELD(eng::Ref<HearthBar>, healthBar);

  private:
    LP_FIELD(eng::Ref<eng::SpriteAnimator>, anim);

  public:
    LP_FIELD(bool, isDie, = false);

    void onStart() override;
    void onFrame() override;
    void GetAttackByGun();

    // ---- roles
    void takeGunHit() override { GetAttackByGun(); }
    bool onlyThroughChildColliders() const override { return true; }
    bool harmsHeroNow() const override { return !isDie; }

  private:
    eng::Routine waitingWinPannel();
};

// The entry state: the fight opens with a jump or a pause, at random.
class BossJumpBattleintroBehavior : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(BossJumpBattleintroBehavior)
  public:
    LP_STATE_FIELD(int, rand, = 0);
    void onStateEnter(eng::SpriteAnimator& animator) override;
};

// Idle ("idle"): after a random pause, asks for the jump (again every update until it comes).
class BossJumpBattleIdleBehavior : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(BossJumpBattleIdleBehavior)
  public:
    LP_STATE_FIELD(float, timer, = 0.f);
    LP_STATE_FIELD(float, minTime, = 1.f);
    LP_STATE_FIELD(float, maxTime, = 2.f);
    void onStateEnter(eng::SpriteAnimator& animator) override;
    void onStateUpdate(eng::SpriteAnimator& animator) override;
};

// Jump ("jump"): for a random time the boss slides toward the hero's current x at up to
// `speed` units/s, keeping its own height (any rise and fall is the state's hop); then it asks
// for idle, sliding on until the state is left.
class BossJumpBattleJumpBehavior : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(BossJumpBattleJumpBehavior)
  public:
    LP_STATE_FIELD(float, timer, = 0.f);
    LP_STATE_FIELD(float, minTime, = 1.f);
    LP_STATE_FIELD(float, maxTime, = 2.f);
    LP_STATE_FIELD(float, speed, = 3.f);
    void onStateEnter(eng::SpriteAnimator& animator) override;
    void onStateUpdate(eng::SpriteAnimator& animator) override;

  private:
    eng::Ref<eng::SceneObject> playerPos;  // the hero's object, read every frame
};

// Death ("death" or "DIE"): the boss counts as dead from here on; later shots are ignored.
class BossJumpBattleDeathBehavior : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(BossJumpBattleDeathBehavior)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;

  private:
    eng::Ref<Boss> boss;
};

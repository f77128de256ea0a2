#pragma once
// The fat bird hovers, bobbing between its placed height and 1 unit above it on real time (all
// fat birds in step, paused or not). A hero straight below it, within minAgroDistance, makes
// it drop with gravity 2; it lands, climbs back to its placed height and hovers again. A hero
// who comes under it during the climb makes it drop again at once.
//
//   FatBirdFlyInSkyBehaviour       "IsFlyInSky"       the hover; a hero below -> drop
//   FatBirdWaitingAttackBehaviour  "IsWaitingAttack"  wind-up (the graph sets its length)
//   FatBirdAttackBehavior          "IsAttack"         the fall, until it has ground under it
//   FatBirdIDEBehaviour            "IsIDE"            landed: asks for the climb
//   FatBirdRunBehaviour            "IsRun"            the climb
//   FatBirdHitWallBehaviour        "IsHitWall"        as the walkers' wall bounce (no step asks)
//   FatBirdHitBehaviour            "IsHit"            nothing

#include "game/enemies/Entity.h"
#include "game/enemies/SharedEnemyBehaviours.h"

class FatBirdEnemy : public Entity {
    LP_COMPONENT(FatBirdEnemy, Entity)
  public:
    static constexpr float kBobHeight = 1;  // maxDistanceFromStart at start
    static constexpr float kDropGravityScale = 2;

    LP_FIELD(eng::Vec3, startingPosition);
    LP_FIELD(float, maxDistanceFromStart, = 0);

    void onStart() override;
    bool CheckPlayerInMinAgroRange() override;
    bool CheckPlayerInMaxAgroRange() override;
    bool CheckPlayerInCloseRangeAction() override;
    void MysetParamAnim(const std::string& namstace) override;

    // Gravity 2 and the wind-up: the hover's and the climb's answer to a hero below.
    void startDrop();
};

class FatBirdFlyInSkyBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(FatBirdFlyInSkyBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;
    void onStateUpdate(eng::SpriteAnimator& animator) override;

  private:
    eng::Ref<FatBirdEnemy> enemy;
};

class FatBirdWaitingAttackBehaviour : public WaitingAttackBehaviour {
    LP_STATE_BEHAVIOUR(FatBirdWaitingAttackBehaviour, WaitingAttackBehaviour)
};

class FatBirdAttackBehavior : public EnemyStateBehaviour {
    LP_STATE_BEHAVIOUR(FatBirdAttackBehavior, EnemyStateBehaviour)
  public:
    void onStateUpdate(eng::SpriteAnimator& animator) override;
};

class FatBirdIDEBehaviour : public EnemyStateBehaviour {
    LP_STATE_BEHAVIOUR(FatBirdIDEBehaviour, EnemyStateBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;
};

class FatBirdRunBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(FatBirdRunBehaviour)
  public:
    static constexpr float kMaxClimbSpeed = 2;  // past it the climb drops back to 1 unit/s

    void onStateEnter(eng::SpriteAnimator& animator) override;
    void onStateUpdate(eng::SpriteAnimator& animator) override;
    float climbSpeed() const { return speed; }

  private:
    eng::Ref<FatBirdEnemy> enemy;
    float speed = 0;  // kept between climbs
};

class FatBirdHitWallBehaviour : public HitWallBehaviour {
    LP_STATE_BEHAVIOUR(FatBirdHitWallBehaviour, HitWallBehaviour)
};

class FatBirdHitBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(FatBirdHitBehaviour)
};

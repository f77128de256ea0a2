#pragma once
// The rhino, the charger: patrols, spots the hero ahead, winds up and charges at up to
// 4 x Speed, bounces off walls and looks around. Unlike the generic walker it waits to be seen
// before it patrols, ignores traps while walking, and a ledge ends its charge (it turns and
// looks around) even when its record lets walkers fall.
//
//   RinoRunBehaviour            "IsRun"            patrol; turns at walls and ledges only
//   RinoWaitingAttackBehaviour  "IsWaitingAttack"  wind-up (the graph sets its length)
//   RinoAttackBehavior          "IsAttack"         the charge
//   RinoHitWallBehaviour        "IsHitWall"        hop back off the wall
//   RinoFindPlayerBehaviour     "IsFindEnemy"      three turns, 0.5 s apart
//   RinoIDEBehaviour, RinoHitBehaviour             no callbacks

#include "game/enemies/Entity.h"
#include "game/enemies/SharedEnemyBehaviours.h"

class EnemyRino : public Entity {
    LP_COMPONENT(EnemyRino, Entity)
  public:
    void onStart() override;
};

class RinoRunBehaviour : public EnemyStateBehaviour {
    LP_STATE_BEHAVIOUR(RinoRunBehaviour, EnemyStateBehaviour)
  public:
    void onStateUpdate(eng::SpriteAnimator& animator) override;
};

class RinoWaitingAttackBehaviour : public WaitingAttackBehaviour {
    LP_STATE_BEHAVIOUR(RinoWaitingAttackBehaviour, WaitingAttackBehaviour)
};

class RinoAttackBehavior : public EnemyStateBehaviour {
    LP_STATE_BEHAVIOUR(RinoAttackBehavior, EnemyStateBehaviour)
  public:
    static constexpr float kAcceleration = 2;  // x Speed per second
    static constexpr float kChargeFactor = 4;

    void onStateEnter(eng::SpriteAnimator& animator) override;
    void onStateUpdate(eng::SpriteAnimator& animator) override;
    float currentSpeed() const { return speed; }

  private:
    float speed = 0;
};

// The bounce also thuds: the one sound the rhino adds to the stomp sounds.
class RinoHitWallBehaviour : public HitWallBehaviour {
    LP_STATE_BEHAVIOUR(RinoHitWallBehaviour, HitWallBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;
};

class RinoFindPlayerBehaviour : public FindPlayerBehaviour {
    LP_STATE_BEHAVIOUR(RinoFindPlayerBehaviour, FindPlayerBehaviour)
};

class RinoIDEBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(RinoIDEBehaviour)
};

class RinoHitBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(RinoHitBehaviour)
};

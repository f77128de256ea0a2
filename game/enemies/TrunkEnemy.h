#pragma once
// The trunk: patrols like a walker (turning at every ledge, whatever IsFallGround says) and
// stops to shoot a knot of wood at a hero straight ahead on its ray.
//
//   "IsRun"           TrunkRunBehaviour            patrol, watching the ray
//   "IsWaitingAttack" TrunkWaitingAttackBehaviour  wind-up
//   "IsAttack"        TrunkAttackBehavior          shoot, then keep to its floor
//   "IsIDE"           TrunkIDEBehaviour            asks for the patrol again
//   "IsFindEnemy"     TrunkFindPlayerBehaviour     look around (three turns)
//   "IsHitWall"       TrunkHitWallBehaviour        hop back off a wall
//   "IsHit"           TrunkHitBehaviour

#include "engine/animator/state_behaviour.h"
#include "game/enemies/PlantEnemy.h"
#include "game/enemies/SharedEnemyBehaviours.h"

class TrunkEnemy : public Entity {
    LP_COMPONENT(TrunkEnemy, Entity)
  public:
    LP_FIELD(eng::Prototype, bullet);  // a TrunktBulletEnemy template

    void onStart() override;
};

class TrunkRunBehaviour : public ShooterStateBehaviour {
    LP_STATE_BEHAVIOUR(TrunkRunBehaviour, ShooterStateBehaviour)
  public:
    void onStateUpdate(eng::SpriteAnimator& animator) override;
};

class TrunkWaitingAttackBehaviour : public ShooterStateBehaviour {
    LP_STATE_BEHAVIOUR(TrunkWaitingAttackBehaviour, ShooterStateBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;
};

class TrunkAttackBehavior : public ShooterStateBehaviour {
    LP_STATE_BEHAVIOUR(TrunkAttackBehavior, ShooterStateBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;
    void onStateUpdate(eng::SpriteAnimator& animator) override;
};

class TrunkIDEBehaviour : public ShooterStateBehaviour {
    LP_STATE_BEHAVIOUR(TrunkIDEBehaviour, ShooterStateBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;
};

class TrunkFindPlayerBehaviour : public FindPlayerBehaviour {
    LP_STATE_BEHAVIOUR(TrunkFindPlayerBehaviour, FindPlayerBehaviour)
};

class TrunkHitWallBehaviour : public HitWallBehaviour {
    LP_STATE_BEHAVIOUR(TrunkHitWallBehaviour, HitWallBehaviour)
};

class TrunkHitBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(TrunkHitBehaviour)
};

#pragma once
// The chicken stands idle until it sees the hero on either side, then turns to it and dashes,
// speeding up to 5 x Speed in half a second, until a ledge (it turns away from it) or a wall
// stops it and it idles again.
//
//   ChickenIDEBehaviour         "IsIDE"        waits to be seen, watches both sides
//   ChickenAttackBehavior       "IsAttack"     the dash
//   ChickenFindPlayerBehaviour  "IsFindEnemy"  looks around (no step of the chicken asks for it)
//   ChickenHitBehaviour         "IsHit"        hurt; no callbacks

#include <optional>

#include "engine/physics/queries.h"
#include "game/enemies/Entity.h"
#include "game/enemies/SharedEnemyBehaviours.h"

class ChickenEnemy : public Entity {
    LP_COMPONENT(ChickenEnemy, Entity)
  public:
    void onStart() override;
    // Sight on both sides: ahead first, then behind, each minAgroDistance long.
    bool CheckPlayerInMinAgroRange() override;
    // What the sight rays met: the hit ahead if any, else the one behind (maybe none).
    std::optional<eng::RayHit> CheckPlayerInMinAgroRangeNew();
};

class ChickenIDEBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(ChickenIDEBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;
    void onStateUpdate(eng::SpriteAnimator& animator) override;

  private:
    eng::Ref<ChickenEnemy> enemy;
};

class ChickenAttackBehavior : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(ChickenAttackBehavior)
  public:
    static constexpr float kAcceleration = 2;  // x Speed per second
    static constexpr float kDashFactor = 5;

    void onStateEnter(eng::SpriteAnimator& animator) override;
    void onStateUpdate(eng::SpriteAnimator& animator) override;
    float currentSpeed() const { return speed; }

  private:
    eng::Ref<ChickenEnemy> enemy;
    float speed = 0;
};

class ChickenFindPlayerBehaviour : public FindPlayerBehaviour {
    LP_STATE_BEHAVIOUR(ChickenFindPlayerBehaviour, FindPlayerBehaviour)
};

class ChickenHitBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(ChickenHitBehaviour)
};

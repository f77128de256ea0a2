#pragma once
// The chameleon walks; when the hero comes within closeRangeActionDistance ahead it stops and
// strikes with its tongue once, 0.35 s later, hurting a hero inside the 0.5 circle around its
// playerCheck then (even one still flashing from an earlier hit), and walks on.
//
// The strike never touches a dead hero, nor anyone once the level is over: a tongue that
// lands after the hero's death or after the goal would otherwise kill a second time, or spoil
// a won level.
//
//   ChameleonRunBehaviour     "IsRun"     patrol; close hero ahead -> strike
//   ChameleonAttackBehaviour  "IsAttack"  stands, strikes once at 0.35 s
//   ChameleonIDEBehaviour     "IsIDE"     back to the patrol
//   ChameleonHitBehaviour     "IsHit"     hurt; no callbacks

#include "engine/physics/collider.h"
#include "game/enemies/Entity.h"
#include "game/enemies/SharedEnemyBehaviours.h"

class ChameleonEnemy : public Entity {
    LP_COMPONENT(ChameleonEnemy, Entity)
  public:
    static constexpr float kTongueRadius = 0.5f;

    void onStart() override;
    void MysetParamAnim(const std::string& namstace) override;
    // A collider of the hero inside the tongue's circle, or null.
    eng::Collider* CheckPlayerInRangAttack();
};

class ChameleonRunBehaviour : public EnemyStateBehaviour {
    LP_STATE_BEHAVIOUR(ChameleonRunBehaviour, EnemyStateBehaviour)
  public:
    void onStateUpdate(eng::SpriteAnimator& animator) override;
};

class ChameleonAttackBehaviour : public EnemyStateBehaviour {
    LP_STATE_BEHAVIOUR(ChameleonAttackBehaviour, EnemyStateBehaviour)
  public:
    static constexpr float kStrikeSeconds = 0.35f;

    void onStateEnter(eng::SpriteAnimator& animator) override;
    void onStateUpdate(eng::SpriteAnimator& animator) override;
    bool struck() const { return isAttack; }

  private:
    void strike();

    bool isAttack = false;  // this attack's strike is done
    float time = 0;         // seconds since the attack began
};

class ChameleonIDEBehaviour : public EnemyStateBehaviour {
    LP_STATE_BEHAVIOUR(ChameleonIDEBehaviour, EnemyStateBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;
};

class ChameleonHitBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(ChameleonHitBehaviour)
};

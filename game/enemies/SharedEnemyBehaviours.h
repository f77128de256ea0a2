#pragma once
// The generic state behaviours, written against Entity alone. Each sits on the animator state
// its enemy reaches by the boolean of the same name (Entity::MysetParamAnim):
//
//   IDEBehaviour            "IsIDE"            idle; no callbacks
//   RunBehaviour            "IsRun"            patrol and watch for the hero ahead
//   WaitingAttackBehaviour  "IsWaitingAttack"  wind-up before the charge
//   AttackBehavior          "IsAttack"         accelerating charge
//   HitWallBehaviour        "IsHitWall"        bounce back off a wall
//   FindPlayerBehaviour     "IsFindEnemy"      look around by turning several times
//   HitBehaviour            "IsHit"            hurt; no callbacks
//
// With these on its states a generic walker (EnemyCommond) patrols, spots the hero ahead,
// winds up, charges, bounces off a wall, looks around and resumes its patrol. How long the
// wind-up and the bounce last is the graph's business (the exit times of its transitions).
//
// Every behaviour with an `enemy` takes it, on entering its state, from the Entity of the
// object that owns the animator; its callbacks do nothing without one.

#include "engine/animator/state_behaviour.h"
#include "game/enemies/Entity.h"

class IDEBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(IDEBehaviour)
};

class HitBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(HitBehaviour)
};

// Sits beside HitBehaviour on the hurt state: once the hurt clip has played, a survivor looks
// around for whoever hit it (and so goes back to its patrol); a dying enemy stays hurt while
// it falls away. The graph reaches the hurt state from any state while "IsHit" is on, so
// leaving it has to switch the family to another boolean.
class RecoverAfterHitBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(RecoverAfterHitBehaviour)
  public:
    LP_STATE_FIELD(std::string, next, = "IsFindEnemy");
    void onStateUpdate(eng::SpriteAnimator& animator) override;
};

// The base of the behaviours that steer an enemy.
class EnemyStateBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(EnemyStateBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;

  protected:
    eng::Ref<Entity> enemy;
};

// Runs even before the enemy has been on screen, and keeps running while it dies.
class RunBehaviour : public EnemyStateBehaviour {
    LP_STATE_BEHAVIOUR(RunBehaviour, EnemyStateBehaviour)
  public:
    void onStateUpdate(eng::SpriteAnimator& animator) override;
};

// Asks for the charge at once; the graph's transition decides when it starts.
class WaitingAttackBehaviour : public EnemyStateBehaviour {
    LP_STATE_BEHAVIOUR(WaitingAttackBehaviour, EnemyStateBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;
};

// Speeds up from 0 to Speed in 0.5 s and moves at 3 x that; turns back at ledges without
// losing speed; a wall ends it. Traps do not stop a charge.
class AttackBehavior : public EnemyStateBehaviour {
    LP_STATE_BEHAVIOUR(AttackBehavior, EnemyStateBehaviour)
  public:
    static constexpr float kAcceleration = 2;  // x Speed per second
    static constexpr float kChargeFactor = 3;

    void onStateEnter(eng::SpriteAnimator& animator) override;
    void onStateUpdate(eng::SpriteAnimator& animator) override;
    float currentSpeed() const { return speed; }

  private:
    float speed = 0;
};

// Hops back from the wall it charged into, without turning; still on leaving.
class HitWallBehaviour : public EnemyStateBehaviour {
    LP_STATE_BEHAVIOUR(HitWallBehaviour, EnemyStateBehaviour)
  public:
    static constexpr eng::Vec2 kHop{2, 5};  // x: away from the facing

    void onStateEnter(eng::SpriteAnimator& animator) override;
    void onStateExit(eng::SpriteAnimator& animator) override;
};

// Turns amountOfTurns times, timeBetweenTurns apart, then asks for the patrol; the hero seen
// ahead at any moment asks for the wind-up instead. The enemy stands still meanwhile.
class FindPlayerBehaviour : public EnemyStateBehaviour {
    LP_STATE_BEHAVIOUR(FindPlayerBehaviour, EnemyStateBehaviour)
  public:
    LP_STATE_FIELD(float, timeBetweenTurns, = 0.5f);
    LP_STATE_FIELD(int, amountOfTurns, = 3);

    void onStateEnter(eng::SpriteAnimator& animator) override;
    void onStateUpdate(eng::SpriteAnimator& animator) override;

    int turnsDone() const { return amountOfTurnsDone; }

  protected:
    bool isAllTurnsDone = false;
    bool isAllTurnsTimeDone = false;  // set after the last turn's interval
    double lastTurnTime = 0;          // game time of entering or of the last turn
    int amountOfTurnsDone = 0;
};

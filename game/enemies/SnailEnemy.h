#pragma once
// The snail: a walker that a stomp pulls into its shell. A side touch on the resting shell
// kicks it away from the hero, and the rolling shell kills the enemies its ray meets; a stomp
// or a shot on the shell kills it. Once in its shell a snail never walks again.
//
//   "IsRun"    SnailRunBehaviour     patrol (after the visibility wait)
//   "IsHit"    SnailHitBehaviour     pulls in: isFreeze, then the shell
//   "IsFreeze" SnailFreezeBehaviour  the resting shell; still
//   "IsRoll"   SnailRollBehaviour    the kicked shell at 8 x Speed
// Family: the base one, then "IsFreeze", "IsRoll".

#include <optional>

#include "engine/animator/state_behaviour.h"
#include "engine/physics/queries.h"
#include "game/enemies/Entity.h"

class SnailEnemy : public Entity {
    LP_COMPONENT(SnailEnemy, Entity)
  public:
    static constexpr float kRollFactor = 8;

    LP_FIELD(bool, isFreeze, = false);  // in its shell, for good

    void onStart() override;
    void getAttack(int dame) override;
    int getAndSetAttack(int dame, bool isCollitionTop, bool isCollitionLeft,
                        bool isStarEffet) override;
    void MysetParamAnim(const std::string& namstace) override;

    // The shell's ray: from wallCheck toward the facing side, wallCheckDistance long, against
    // the "Enemy" layer.
    bool CheckEnemy();
    // The object owning the collider that ray meets (call after CheckEnemy said yes).
    eng::SceneObject* GetEnemyByCollition();

  private:
    std::optional<eng::RayHit> enemyRay() const;
};

class SnailRunBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(SnailRunBehaviour)
  public:
    void onStateUpdate(eng::SpriteAnimator& animator) override;
};

class SnailHitBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(SnailHitBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;
};

class SnailFreezeBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(SnailFreezeBehaviour)
};

class SnailRollBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(SnailRollBehaviour)
  public:
    void onStateUpdate(eng::SpriteAnimator& animator) override;
};

class SnailHitWallBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(SnailHitWallBehaviour)
};

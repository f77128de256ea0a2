#pragma once
// The bee circles a small ellipse (1.5 wide each way, 0.75 high) around where it was placed,
// anticlockwise, and drops a stinger every time its attack state ends, near the hero or not,
// on screen or not. A hit it survives gives it gravity, but it is still put on its ellipse
// every frame; a dead bee leaves the ellipse and falls.
//
//   BeeIDEBehaviour     "IsIDE"     asks for the attack at once
//   BeeAttackBehavior   "IsAttack"  asks for the idle at once; the stinger leaves on exit
//   BeeHitBehaviour     "IsHit"     gravity 1
// The stinger rate is the graph's: how long the two states play before they hand over.

#include "engine/animator/state_behaviour.h"
#include "game/enemies/Entity.h"

class BulletEnemyCommond;

class BeeEnemy : public Entity {
    LP_COMPONENT(BeeEnemy, Entity)
  public:
    static constexpr float kHalfWidth = 1.5f;  // maxDistanceFromStart, whatever the content says
    static constexpr float kHeightRatio = 0.5f;
    static constexpr float kAngularSpeed = 1.5f;  // radians per second

    LP_FIELD(eng::Prototype, bullet);  // the stinger copied at each drop
    LP_FIELD(eng::Vec3, startingPosition);
    LP_FIELD(float, maxDistanceFromStart, = 0);

    void onStart() override;
    void onFrame() override;
    bool CheckPlayerInMinAgroRange() override;
    bool CheckPlayerInMaxAgroRange() override;
    bool CheckPlayerInCloseRangeAction() override;
    void MysetParamAnim(const std::string& namstace) override;

    void UpdateMMove();
    // A stinger at the bee's position, unparented; null without a bullet template.
    BulletEnemyCommond* dropStinger();

  private:
    float angle = 0;  // radians along the ellipse
};

class BeeIDEBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(BeeIDEBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;
};

class BeeAttackBehavior : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(BeeAttackBehavior)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;
    void onStateExit(eng::SpriteAnimator& animator) override;
};

class BeeHitBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(BeeHitBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;
};

#pragma once
// The blue bird flaps along the height it was placed at: each time it has sunk below that
// height it flaps up (2.7 units/s) and forward (1.5 units/s in its facing); between flaps its
// body's own gravity pulls it down and it keeps its horizontal speed. It never flaps above its
// start height. A wall ahead sends it through its idle state, which turns it back. Until it
// has been on screen it waits where it was placed (its gravity would have it sink meanwhile).
//
//   BlueBirdIDEBehaviour  "IsIDE"     asks for the flight; turns on leaving at a wall
//   BlueBirdFlyBehavior   "IsAttack"  the flaps (once it has been on screen)
//   BlueBirdHitBehaviour  "IsHit"     nothing

#include "engine/animator/state_behaviour.h"
#include "game/enemies/Entity.h"

class BlueBirdEnemy : public Entity {
    LP_COMPONENT(BlueBirdEnemy, Entity)
  public:
    static constexpr float kFlapUp = 2.7f;
    static constexpr float kDrift = 1.5f;

    LP_FIELD(eng::Vec3, startingPosition);

    void onStart() override;
    bool CheckPlayerInMinAgroRange() override;
    bool CheckPlayerInMaxAgroRange() override;
    bool CheckPlayerInCloseRangeAction() override;
    void MysetParamAnim(const std::string& namstace) override;
    bool belowStart() const { return object().position().y < startingPosition.y; }
};

class BlueBirdIDEBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(BlueBirdIDEBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;
    void onStateUpdate(eng::SpriteAnimator& animator) override;
    void onStateExit(eng::SpriteAnimator& animator) override;
};

class BlueBirdFlyBehavior : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(BlueBirdFlyBehavior)
  public:
    void onStateUpdate(eng::SpriteAnimator& animator) override;
};

class BlueBirdHitBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(BlueBirdHitBehaviour)
};

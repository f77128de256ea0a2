#pragma once
// The turtle: a walker no stomp can hurt (stomping it hurts the hero). A first shot freezes it
// for good; a later shot kills it once its health is gone. How a frozen turtle comes to roll is
// its graph's business (no operation asks for "IsRoll").
//
//   "IsRun"    TurtleRunBehaviour     patrol (after the visibility wait)
//   "IsHit"    TurtleHitBehaviour     isFreeze, then the frozen state
//   "IsFreeze" TurtleFreezeBehaviour  frozen; still
//   "IsRoll"   TurtleRollBehaviour    slides at 3 x Speed, turning at walls and traps
// Family: the base one, then "IsFreeze", "IsRoll".

#include "engine/animator/state_behaviour.h"
#include "game/enemies/Entity.h"

class TurtleEnemy : public Entity {
    LP_COMPONENT(TurtleEnemy, Entity)
  public:
    static constexpr float kRollFactor = 3;

    LP_FIELD(bool, isFreeze, = false);

    void onStart() override;
    void getAttack(int dame) override;
    int getAndSetAttack(int dame, bool isCollitionTop, bool isCollitionLeft,
                        bool isStarEffet) override;
    void MysetParamAnim(const std::string& namstace) override;
};

class TurtleRunBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(TurtleRunBehaviour)
  public:
    void onStateUpdate(eng::SpriteAnimator& animator) override;
};

class TurtleHitBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(TurtleHitBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;
};

class TurtleFreezeBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(TurtleFreezeBehaviour)
};

class TurtleRollBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(TurtleRollBehaviour)
  public:
    void onStateUpdate(eng::SpriteAnimator& animator) override;
};

#pragma once
// The pig: its health is its mood (tuned for maxHealth 2). Calm at 2, it walks and pauses at
// every turn; one stomp or shot makes it angry (health 1): twice as fast, no pauses. The next
// hit kills it. It always turns at ledges, whatever its record's IsFallGround says.
//
//   "IsRun1", "IsRun2"  AngryPigRunBehaviour  calm and angry walks
//   "IsIDE1"            AngryPigIDEBehaviour  the pause at a turn
//   "IsHit1"            AngryPigHitBehaviour  hurt: angry, or dazed ("IsDie") if still calm
//   "IsHit"             its death (Entity::Die asks for it)
// Family: "IsIDE1", "IsIDE2", "IsRun1", "IsRun2", "IsDie", "IsHit1", "IsHit"; dust while running.

#include "engine/animator/state_behaviour.h"
#include "game/enemies/Entity.h"

class AngryPigEnemy : public Entity {
    LP_COMPONENT(AngryPigEnemy, Entity)
  public:
    static constexpr float kCalmHealth = 2;
    static constexpr float kAngryHealth = 1;
    static constexpr float kAngryFactor = 2;

    void onStart() override;
    void getAttack(int dame) override;
    int getAndSetAttack(int dame, bool isCollitionTop, bool isCollitionLeft,
                        bool isStarEffet) override;
    void MysetParamAnim(const std::string& namstace) override;
    void setDust(const std::string& namstace) override;
};

class AngryPigRunBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(AngryPigRunBehaviour)
  public:
    void onStateUpdate(eng::SpriteAnimator& animator) override;
};

class AngryPigIDEBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(AngryPigIDEBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;
};

class AngryPigHitBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(AngryPigHitBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;
};

#pragma once
// The rock head's animator states: entering the hit state turns the head back toward running
// at once (the hit frame shows for one pass through the state); the run state only keeps its
// head.

#include "engine/animator/state_behaviour.h"
#include "game/hazards/RockHead.h"

class RockHeadHitBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(RockHeadHitBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;

  private:
    eng::Ref<RockHead> enemy;
};

class RockHeadRunBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(RockHeadRunBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;

  private:
    eng::Ref<RockHead> enemy;
};

#pragma once
// The fast runner: a plain walker like the mushroom, told apart by its art and its speed in
// the content.
//
//   "IsRun"  FastRunRunBehaviour   "IsIDE"  FastRunIDEBehaviour   "IsHit"  FastRunHitBehaviour

#include "engine/animator/state_behaviour.h"
#include "game/enemies/Entity.h"

class FastRunEnemy : public Entity {
    LP_COMPONENT(FastRunEnemy, Entity)
  public:
    void onStart() override;
};

class FastRunRunBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(FastRunRunBehaviour)
  public:
    void onStateUpdate(eng::SpriteAnimator& animator) override;
};

class FastRunIDEBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(FastRunIDEBehaviour)
};

class FastRunHitBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(FastRunHitBehaviour)
};

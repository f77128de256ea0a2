#pragma once
// The worm rises out of the ground and sinks back, moving only by its animation, and cannot be
// stomped: every touch hurts the hero, from above too; only star power kills it at a touch.
// Shots wear it down as any enemy's health.
//
//   "IsRun"  WormUpDownRunBehaviour  its collider rises and sinks with the clip's frames,
//                                    then the visibility wait
//   "IsIDE", "IsHit": no callbacks
// Family: the base one.

#include <vector>

#include "engine/animator/state_behaviour.h"
#include "game/enemies/Entity.h"

class WormUpDownEnemy : public Entity {
    LP_COMPONENT(WormUpDownEnemy, Entity)
  public:
    void onStart() override;
    int getAndSetAttack(int dame, bool isCollitionTop, bool isCollitionLeft,
                        bool isStarEffet) override;
};

class WormUpDownRunBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(WormUpDownRunBehaviour)
  public:
    // The collider's height above the feet for each frame of the state's clip, set by the graph
    // next to the clip; empty: the collider keeps its size.
    LP_STATE_FIELD(std::vector<float>, colliderHeights);

    void onStateUpdate(eng::SpriteAnimator& animator) override;
};

class WormUpDownIDEBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(WormUpDownIDEBehaviour)
};

class WormUpDownHitBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(WormUpDownHitBehaviour)
};

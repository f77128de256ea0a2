#pragma once
// The tuning record of one enemy: a component of its own on the enemy's object, its values set
// per enemy in the level content. Copying an enemy copies its record, and the copy's values
// then change on their own (a split rock tunes its halves this way).

#include "engine/core/core.h"

class EntityDataATypeObject : public eng::Component {
    LP_COMPONENT(EntityDataATypeObject, eng::Component)
  public:
    LP_FIELD(int, beginDirection, = -1);  // facing at start: -1 left, +1 right
    LP_FIELD(float, maxHealth, = 30);
    LP_FIELD(float, Speed, = 1);  // world units per second; behaviours multiply it
    LP_FIELD(float, wallCheckDistance, = 0.2f);
    LP_FIELD(float, ledgeCheckDistance, = 0.4f);
    LP_FIELD(float, groundCheckRadius, = 0.3f);
    LP_FIELD(float, minAgroDistance, = 3);
    LP_FIELD(float, maxAgroDistance, = 4);
    LP_FIELD(float, closeRangeActionDistance, = 1);
    LP_FIELD(int, countTopHitToDie, = 0);   // copied into the entity; no rule reads it
    LP_FIELD(bool, IsFallGround, = false);  // walkers do not turn at ledges and fall off
    LP_FIELD(eng::Ref<eng::SceneObject>, hitParticle);  // kept for the content; unused
    LP_FIELD(eng::LayerMask, whatIsGround);
    LP_FIELD(eng::LayerMask, whatIsTrap);
    LP_FIELD(eng::LayerMask, whatIsPlayer);
};

#pragma once
// Marks the world a level belongs to, for the level designers; no logic reads it.

#include "engine/core/core.h"

class World : public eng::Component {
    LP_COMPONENT(World, eng::Component)
  public:
    LP_FIELD(int, index, = 0);
};

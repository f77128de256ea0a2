#pragma once
// A polyline or polygon laid out in a level (a path for a moving thing), in world units.

#include "engine/core/core.h"

namespace eng {

class PathShape : public Component {
    LP_COMPONENT(PathShape, Component)
  public:
    LP_FIELD(std::vector<Vec2>, points);  // world positions, start point first
    LP_FIELD(bool, closed, = false);      // a polygon: the path returns to its start
};

}  // namespace eng

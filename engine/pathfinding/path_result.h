#pragma once
// The answer to one path search: world waypoints from the start point to the destination.

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct PathResult {
    bool error = true;        // no path was found; `points` is empty
    std::string errorText;    // why, when `error`
    Vec2 start, destination;  // as asked
    // The start point, the centres of the cells where the path turns (the start cell's left
    // out when the way on from the start is clear), and the destination itself (or the
    // centre of the walkable cell nearest to it when it lies in a wall).
    std::vector<Vec2> points;
};

}  // namespace eng

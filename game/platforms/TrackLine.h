#pragma once
// The dotted track of a thing that travels a path (a moving platform, a saw): one dotted line
// per leg, drawn under `parent` so it stays put while the thing moves. A single point has no
// leg and draws nothing; every leg of a longer path is drawn, so a three-point track shows
// both legs the platform travels. `style`, when given, lends its spacing, size and colour.

#include <vector>

#include "engine/core/core.h"
#include "engine/effects/dotted_line.h"

namespace track_line {

// Returns the lines drawn.
std::vector<eng::DottedLine*> draw(const std::vector<eng::Vec2>& points, eng::SceneObject& parent,
                                   const eng::DottedLine* style);

}  // namespace track_line

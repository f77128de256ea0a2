#pragma once
// A dotted or dashed line through two or more points (a trajectory, a rail, the reach of a
// swinging hazard), drawn through the render draw list: dots of `dotSize` (square) every
// `spacing` world units along the whole polyline, the pattern carried across corners; with
// `dashLength` > 0, dashes of that length (and `dotSize` width) instead of dots. The first dot
// sits on the first point. Points are in the object's local space (they move with it) unless
// useWorldSpace is set.
//
//     DottedLine::between(*parent, a, b);     // a line from a to b (world) under a parent

#include <vector>

#include "engine/core/core.h"
#include "engine/render/drawable.h"

namespace eng {

class DottedLine : public Component, public Drawable {
    LP_COMPONENT(DottedLine, Component)
  public:
    LP_FIELD(std::vector<Vec2>, points);
    LP_FIELD(float, spacing, = 0.25f);  // from the start of one dot or dash to the next
    LP_FIELD(float, dotSize, = 0.08f);
    LP_FIELD(float, dashLength, = 0);
    LP_FIELD(Color, color, = Color::white());
    LP_FIELD(bool, useWorldSpace, = false);
    LP_FIELD(SortingLayer, sortingLayer, = SortingLayer::Level);
    LP_FIELD(int, sortingOrder, = 0);

    // A child object of `parent` carrying a dotted line between two world points.
    static DottedLine* between(SceneObject& parent, Vec2 from, Vec2 to);

    // Where the dots (or the dashes' starts) fall, in world space.
    std::vector<Vec2> dotPositions() const;
    void draw(DrawList& list) override;

  private:
    std::vector<Vec2> worldPoints() const;
};

}  // namespace eng

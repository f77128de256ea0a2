#pragma once
// A polyline through two or more points, drawn with a width and a colour. Points are in the
// object's local space (they move, turn and scale with it) unless useWorldSpace is set.

#include <vector>

#include "engine/core/core.h"
#include "engine/render/drawable.h"

namespace eng {

class LineDrawer : public Component, public Drawable {
    LP_COMPONENT(LineDrawer, Component)
  public:
    static constexpr float kDefaultWidth = 0.1f;

    LP_FIELD(std::vector<Vec2>, points);
    LP_FIELD(float, width, = kDefaultWidth);  // world units
    LP_FIELD(Color, color, = Color::white());
    LP_FIELD(bool, useWorldSpace, = false);
    LP_FIELD(SortingLayer, sortingLayer, = SortingLayer::Level);
    LP_FIELD(int, sortingOrder, = 0);

    void draw(DrawList& list) override;
};

}  // namespace eng

/*
 * Turns the component's points into one world-space line item per draw call, passing local points
 * through the object's transform; fewer than two draw nothing.
 */
#include "engine/render/line_drawer.h"

namespace eng {

void LineDrawer::draw(DrawList& list) {
    if (points.size() < 2) return;
    LineItem line;
    line.space = DrawSpace::World;
    line.layer = sortingLayer;
    line.order = sortingOrder;
    line.width = width;
    line.color = color;
    line.points.reserve(points.size());
    for (Vec2 p : points) line.points.push_back(useWorldSpace ? p : object().transformPoint(p));
    list.addLine(std::move(line));
}

}  // namespace eng

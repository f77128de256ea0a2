/*
 * Draws outlines supplied by a callback as closed world-space lines while a global switch is on.
 * The shape builders produce open outlines, with corners already placed and turned in world space,
 * and draw() closes each one. The callback and the switch are shared by the whole program, and
 * nothing is drawn until both are set.
 */
#include "engine/render/physics_debug_view.h"

#include <cmath>

namespace eng {
namespace {

constexpr int kCircleSegments = 24;
constexpr int kCapSegments = 8;

std::function<std::vector<DebugShape>()>& source() {
    static std::function<std::vector<DebugShape>()> s;
    return s;
}
bool gEnabled = false;

}  // namespace

DebugShape DebugShape::box(Vec2 center, Vec2 size, float rot) {
    Vec2 h = size * 0.5f;
    DebugShape s;
    for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
        s.outline.push_back(center + corner.rotated(rot));
    return s;
}

DebugShape DebugShape::circle(Vec2 center, float radius) {
    DebugShape s;
    // Points sit 15 degrees apart, from 0 to 345; the start is not repeated because draw() adds
    // the closing point.
    for (int i = 0; i < kCircleSegments; ++i)
        s.outline.push_back(center + Vec2{radius, 0}.rotated(360.f * i / kCircleSegments));
    return s;
}

DebugShape DebugShape::capsule(Vec2 center, Vec2 size, float rot) {
    bool upright = size.y >= size.x;
    float radius = (upright ? size.x : size.y) * 0.5f;
    // Distance from the centre to each cap's centre along the long axis. Size {1, 3} gives radius
    // 0.5 and reach 1; equal sides give reach 0, a circle.
    float reach = std::fabs((upright ? size.y : size.x) * 0.5f - radius);
    Vec2 axis = upright ? Vec2{0, 1} : Vec2{1, 0};
    Vec2 side = upright ? Vec2{1, 0} : Vec2{0, -1};
    DebugShape s;
    // One half circle around each end, joined by the straight sides.
    for (int end = 0; end < 2; ++end) {
        Vec2 c = axis * (end == 0 ? reach : -reach);
        // Each arc starts on the side where a half turn sweeps outward over its own end. Starting
        // both on the same side would fold one cap inward and cross the straight sides.
        Vec2 start = end == 0 ? side : -side;
        // The inclusive bound gives nine points per cap, so both ends of the half circle are
        // present and the straight sides join them.
        for (int i = 0; i <= kCapSegments; ++i)
            s.outline.push_back(
                center + (c + (start * radius).rotated(180.f * i / kCapSegments)).rotated(rot));
    }
    return s;
}

void PhysicsDebugView::setShapeSource(std::function<std::vector<DebugShape>()> s) {
    source() = std::move(s);
}
void PhysicsDebugView::setEnabled(bool on) {
    gEnabled = on;
}
bool PhysicsDebugView::enabled() {
    return gEnabled;
}

void PhysicsDebugView::draw(DrawList& list) {
    if (!gEnabled || !source()) return;
    for (DebugShape& shape : source()()) {
        if (shape.outline.size() < 2) continue;
        LineItem line;
        line.space = DrawSpace::World;
        line.layer = SortingLayer::Foreground;
        line.order = kOrder;
        line.width = kLineWidth;
        line.color = shape.color;
        // The shapes are this call's own temporary result, so their points can be moved out.
        line.points = std::move(shape.outline);
        line.points.push_back(line.points.front());
        list.addLine(std::move(line));
    }
}

}  // namespace eng

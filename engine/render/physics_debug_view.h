#pragma once
// Collider outlines drawn over the level (toggled with F3 by the app). The physics module does
// not know about drawing: whoever wires the game hands in a function listing the shapes.

#include <functional>
#include <vector>

#include "engine/render/draw_list.h"

namespace eng {

struct DebugShape {
    std::vector<Vec2> outline;  // world units, closed
    Color color{0.2f, 1.f, 0.2f, 1.f};

    static DebugShape box(Vec2 center, Vec2 size, float rotationDegrees = 0);
    static DebugShape circle(Vec2 center, float radius);
    // A capsule standing upright (height along y) or lying down when width > height.
    static DebugShape capsule(Vec2 center, Vec2 size, float rotationDegrees = 0);
};

class PhysicsDebugView {
  public:
    static constexpr float kLineWidth = 0.05f;  // world units
    static constexpr int kOrder = 10000;        // over every level sprite

    static void setShapeSource(std::function<std::vector<DebugShape>()> source);
    static void setEnabled(bool on);
    static bool enabled();
    static void toggle() { setEnabled(!enabled()); }
    // Adds the outlines when enabled and a source is set (the render system calls it).
    static void draw(DrawList& list);
};

}  // namespace eng

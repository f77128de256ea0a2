/*
 * Lays a repeating pattern along a polyline and queues it for drawing. worldPoints() resolves the
 * points to world space, dotPositions() steps along them at even spacing, and draw() emits a
 * square per position or, with a dash length, a line starting there.
 */
#include "engine/effects/dotted_line.h"

#include <cmath>

namespace eng {
namespace {
// A line longer than this many dots is cut: a wrong spacing must not stall the frame.
constexpr int kMaxDots = 4096;
}  // namespace

DottedLine* DottedLine::between(SceneObject& parent, Vec2 from, Vec2 to) {
    SceneObject* o = parent.addChild("DottedLine");
    auto* line = o->add<DottedLine>();
    line->useWorldSpace = true;
    line->points = {from, to};
    return line;
}

std::vector<Vec2> DottedLine::worldPoints() const {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (Vec2 p : points) out.push_back(useWorldSpace ? p : object().transformPoint(p));
    return out;
}

std::vector<Vec2> DottedLine::dotPositions() const {
    std::vector<Vec2> dots;
    std::vector<Vec2> pts = worldPoints();
    if (pts.size() < 2 || spacing <= 0) return dots;
    // Both distances run on across corners. For (0,0), (1,0), (1,1) with spacing 0.4, the dots on
    // the first segment are at 0, 0.4 and 0.8; the next, at 1.2, falls 0.2 up the second.
    float next = 0;  // distance along the line of the next dot
    float walked = 0;
    for (size_t i = 1; i < pts.size(); ++i) {
        Vec2 a = pts[i - 1], b = pts[i];
        float len = Vec2::distance(a, b);
        // The small tolerance keeps a dot due exactly at the end from being lost to rounding; the
        // clamp below stops it overshooting.
        while (next <= walked + len + 1e-5f && static_cast<int>(dots.size()) < kMaxDots) {
            float t = len > 0 ? (next - walked) / len : 0.f;
            dots.push_back(lerp(a, b, clamp(t, 0, 1)));
            next += spacing;
        }
        walked += len;
    }
    return dots;
}

void DottedLine::draw(DrawList& list) {
    std::vector<Vec2> pts = worldPoints();
    if (pts.size() < 2) return;
    std::vector<Vec2> dots = dotPositions();
    if (dashLength <= 0) {
        for (Vec2 d : dots) {
            DrawItem item;
            item.layer = sortingLayer;
            item.order = sortingOrder;
            item.center = d;
            item.size = {dotSize, dotSize};
            item.tint = color;
            list.add(item);
        }
        return;
    }
    // Dashes: from each start, dashLength along the polyline (corners included).
    std::vector<float> along(pts.size(), 0.f);
    for (size_t i = 1; i < pts.size(); ++i)
        along[i] = along[i - 1] + Vec2::distance(pts[i - 1], pts[i]);
    // Maps a distance along the line to a point; the last segment takes whatever rounding pushes
    // past the end.
    auto at = [&](float d) {
        for (size_t i = 1; i < pts.size(); ++i)
            if (d <= along[i] || i + 1 == pts.size()) {
                float seg = along[i] - along[i - 1];
                return lerp(pts[i - 1], pts[i],
                            seg > 0 ? clamp((d - along[i - 1]) / seg, 0, 1) : 1.f);
            }
        return pts.back();
    };
    for (size_t k = 0; k < dots.size(); ++k) {
        // Dot k lies at spacing * k, matching the steps in dotPositions().
        float start = spacing * static_cast<float>(k);
        float end = std::min(start + dashLength, along.back());
        LineItem line;
        line.layer = sortingLayer;
        line.order = sortingOrder;
        line.width = dotSize;
        line.color = color;
        line.points.push_back(at(start));
        // Adds the corners strictly inside the dash, so it bends with the line: a dash from 0.8 to
        // 1.1 in the example above passes through (1,0).
        for (size_t i = 1; i + 1 < pts.size(); ++i)
            if (along[i] > start && along[i] < end) line.points.push_back(pts[i]);
        line.points.push_back(at(end));
        list.addLine(std::move(line));
    }
}

}  // namespace eng

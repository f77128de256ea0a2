#include "engine/render/draw_order.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

enum class CallKind : uint8_t { Copy, TurnedCopy, FillRect, Geometry };

struct CallKey {
    CallKind kind;
    int texture;
    bool opaque;
    Color color;
    bool operator==(const CallKey&) const = default;
};

CallKey keyOf(const DrawItem& it, bool opaque) {
    if (it.texture < 0)
        return {it.rotation == 0 ? CallKind::FillRect : CallKind::Geometry, -1, false,
                it.rotation == 0 ? it.tint : Color{}};
    bool plain = it.rotation == 0 && !it.flipX && !it.flipY;
    return {plain ? CallKind::Copy : CallKind::TurnedCopy, it.texture, opaque, it.tint};
}

}  // namespace

ScreenBox screenBox(const DrawItem& item, const CameraView& view) {
    Vec2 c = item.center, size = item.size;
    if (item.space == DrawSpace::World) {
        c = view.worldToScreen(c);
        size = size * view.pixelsPerUnit();
    }
    Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    if (item.rotation != 0) {
        float r = item.rotation * kDegToRad, co = std::fabs(std::cos(r)),
              si = std::fabs(std::sin(r));
        half = {half.x * co + half.y * si, half.x * si + half.y * co};
    }
    return {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y};
}

DrawStats orderForDrawing(const DrawList& list, const CameraView& view,
                          std::vector<DrawStep>& steps, const OpaqueTest& opaque) {
    DrawStats stats;
    steps.clear();
    const auto& items = list.items();
    const auto& lines = list.lines();
    const float w = static_cast<float>(view.screenWidth), h = static_cast<float>(view.screenHeight);
    for (uint32_t i = 0; i < items.size(); ++i) {
        const DrawItem& it = items[i];
        // Off the screen by a whole pixel or more: nothing of it would be drawn.
        ScreenBox b = screenBox(it, view);
        if (b.x1 < -1 || b.y1 < -1 || b.x0 > w + 1 || b.y0 > h + 1) {
            ++stats.culled;
            continue;
        }
        // Turned pictures always blend: the software renderer turns them through a see-through
        // surface whose corners would otherwise overwrite what is under them.
        bool solid = it.texture >= 0 && it.tint.a >= 1 && it.rotation == 0 && opaque && opaque(it);
        steps.push_back({static_cast<uint8_t>(it.space), static_cast<int8_t>(it.layer), it.order,
                         it.texture, false, solid, i});
    }
    for (uint32_t i = 0; i < lines.size(); ++i) {
        const LineItem& l = lines[i];
        steps.push_back({static_cast<uint8_t>(l.space), static_cast<int8_t>(l.layer), l.order, -1,
                         true, false, i});
    }
    std::stable_sort(steps.begin(), steps.end(), [](const DrawStep& a, const DrawStep& b) {
        if (a.space != b.space) return a.space < b.space;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.texture != b.texture) return a.texture < b.texture;
        return a.opaque > b.opaque;
    });

    bool first = true;
    CallKey last{};
    for (const DrawStep& s : steps) {
        CallKey key = s.line ? CallKey{CallKind::Geometry, -1, false, Color{}}
                             : keyOf(items[s.index], s.opaque);
        if (first || !(key == last)) ++stats.drawCalls;
        first = false;
        last = key;
        ++stats.items;
        if (s.opaque) ++stats.opaque;
    }
    return stats;
}

}  // namespace eng

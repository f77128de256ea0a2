#pragma once
// What a camera sees, as plain data for the back ends: an axis-aligned view of the world
// mapped onto a screen of pixels (origin top-left, y down).

#include "engine/core/math.h"

namespace eng {

struct WorldRect {
    Vec2 min, max;
    bool overlaps(const WorldRect& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

struct CameraView {
    Vec2 center;
    float halfHeight = 5;  // world units
    int screenWidth = 1280, screenHeight = 720;
    Color background = Color::black();

    float aspect() const {
        return screenHeight > 0 ? static_cast<float>(screenWidth) / screenHeight : 1.f;
    }
    float pixelsPerUnit() const { return halfHeight > 0 ? screenHeight / (2 * halfHeight) : 1.f; }
    WorldRect bounds() const {
        Vec2 half{halfHeight * aspect(), halfHeight};
        return {center - half, center + half};
    }
    Vec2 worldToScreen(Vec2 w) const {
        float ppu = pixelsPerUnit();
        return {(w.x - center.x) * ppu + screenWidth * 0.5f,
                screenHeight * 0.5f - (w.y - center.y) * ppu};
    }
    Vec2 screenToWorld(Vec2 s) const {
        float ppu = pixelsPerUnit();
        return {center.x + (s.x - screenWidth * 0.5f) / ppu,
                center.y + (screenHeight * 0.5f - s.y) / ppu};
    }
};

}  // namespace eng

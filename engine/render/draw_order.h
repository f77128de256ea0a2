#pragma once
// The order a draw list goes out in, and what drawing it costs. Both back ends order the list
// the same way, so the headless simulator reports the draw calls a window would make.
//
// Order: space (world, then screen), sorting layer, order, texture, then blended after opaque;
// equal keys keep their insertion order. Items wholly off the screen are left out.
//
// Draw calls are counted as SDL's batching merges them: consecutive commands of one kind
// (copy, turned or flipped copy, filled rect, geometry) with the same texture, blend mode and
// colour go out as one call, any change starts the next.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/camera_view.h"
#include "engine/render/draw_list.h"

namespace eng {

struct DrawStep {
    uint8_t space;
    int8_t layer;
    int order;
    int texture;
    bool line;
    bool opaque;  // drawn without blending: its pixels cover what is under them
    uint32_t index;
};

struct DrawStats {
    int drawCalls = 0;  // batches as SDL sends them
    int items = 0;      // pictures, quads and lines drawn
    int opaque = 0;     // of those, drawn without blending
    int culled = 0;     // left out as wholly off the screen
};

// Whether an item covers its rect with fully opaque pixels (a back end that knows the pixels
// answers; without one every picture blends).
using OpaqueTest = std::function<bool(const DrawItem&)>;

// Fills `steps` with the list's items in drawing order and returns what drawing them costs.
DrawStats orderForDrawing(const DrawList& list, const CameraView& view,
                          std::vector<DrawStep>& steps, const OpaqueTest& opaque = {});

// The rect an item covers on the screen, in pixels, before snapping.
struct ScreenBox {
    float x0, y0, x1, y1;
};
ScreenBox screenBox(const DrawItem& item, const CameraView& view);

}  // namespace eng

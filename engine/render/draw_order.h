#pragma once
// The order a draw list goes out in, and what drawing it costs. Both back ends order the list
// the same way, so the headless simulator reports the draw calls a window would make.
//
// Order: space (world, then screen), sorting layer, order, texture, then blended after opaque;
// equal keys keep their insertion order. Items wholly off the screen are left out.
//
// Hidden parts: walking the ordered list from the front, a mask of the screen's pixels records
// what later opaque items (pictures without blending, solid quads at full alpha, upright) cover.
// An item wholly under that mask is left out; an upright one partly under it is cut down to
// the rows and columns that can still show, but only where the cut keeps every remaining pixel
// the same: a solid quad anywhere, a picture anywhere along rows (or columns) that are each one
// colour, else in steps of one source pixel when it is drawn at a whole-number scale.
//
// A back end whose clip rect keeps every pixel it lets through the same (a GPU's scissor: the
// picture is still stepped through from its own corner) goes further. A partly hidden item
// that cannot be cut exactly is clipped to the rows that show, and a blended picture is drawn
// in parts by rows: its rows of fully see-through pixels not at all, its band of fully opaque
// rows without blending (an opaque picture, which hides what is under it), the rest blended.
// Blended parts never hide anything.
//
// Draw calls are counted as SDL's batching merges them: consecutive commands of one kind
// (copy, turned or flipped copy, filled rect, geometry) with the same texture, blend mode and
// colour go out as one call, any change starts the next.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/camera_view.h"
#include "engine/render/draw_list.h"

namespace eng {

// Whole screen pixels, half-open: [x0, x1) x [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    int64_t area() const { return empty() ? 0 : int64_t{x1 - x0} * (y1 - y0); }
    PixelRect clippedTo(const PixelRect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    bool operator==(const PixelRect&) const = default;
};

struct DrawStep {
    uint8_t space;
    int8_t layer;
    int order;
    int texture;
    bool line;
    bool opaque;  // drawn without blending: its pixels cover what is under them
    uint32_t index;
    // Upright items: the pixels drawn and the part of the picture drawn on them, after any cut
    // of hidden rows and columns (the whole item when nothing is cut).
    PixelRect dst;
    TextureRect src;
    PixelRect clip;   // the screen rows it may draw on (the screen's width); empty: no clip
    PixelRect limit;  // rows its clip may never pass (a band drawn without blending); empty: none
};

struct DrawStats {
    int drawCalls = 0;   // batches as SDL sends them
    int items = 0;       // pictures, quads and lines drawn
    int opaque = 0;      // of those, drawn without blending
    int culled = 0;      // left out as wholly off the screen
    int hidden = 0;      // left out: wholly under later opaque items (or on no whole pixel)
    int cut = 0;         // drawn only in part: the rest is under later opaque items
    int split = 0;       // blended pictures drawn in parts by rows (see above)
    float overdraw = 0;  // on-screen pixels drawn over the screen's pixels (1: one screen)
};

// Whether an item covers its rect with fully opaque pixels (a back end that knows the pixels
// answers; without one every picture blends).
using OpaqueTest = std::function<bool(const DrawItem&)>;

// Which ways a picture's source rect is one colour: kFlatAcross when every row is (its columns
// are all alike, so it can be cut anywhere left to right), kFlatDown when every column is.
constexpr uint8_t kFlatAcross = 1, kFlatDown = 2;
using FlatTest = std::function<uint8_t(const DrawItem&)>;

// A picture's rows, in source rows of its rect: the longest run of fully opaque ones
// [opaqueFrom, opaqueTo), and how many at the top and at the bottom are fully see-through.
struct PictureRows {
    int opaqueFrom = 0, opaqueTo = 0;
    int clearTop = 0, clearBottom = 0;
};
using RowsTest = std::function<PictureRows(const DrawItem&)>;

struct DrawOptions {
    OpaqueTest opaque;
    FlatTest flat;           // asked only of pictures partly hidden; unset: nothing is flat
    bool cutHidden = true;   // off: everything on the screen is drawn whole (tests compare both)
    bool exactClip = false;  // the back end's clip rect keeps the pixels it lets through
    RowsTest rows;           // asked of blended upright pictures when exactClip is on
};

// Fills `steps` with the list's items in drawing order and returns what drawing them costs.
DrawStats orderForDrawing(const DrawList& list, const CameraView& view,
                          std::vector<DrawStep>& steps, const DrawOptions& options = {});

// The pixels an upright item lands on: its rect snapped to whole pixels edge by edge, so
// neighbouring tiles share their edge instead of leaving a gap where rounded sizes differ.
PixelRect snappedRect(const DrawItem& item, const CameraView& view);

// The rect an item covers on the screen, in pixels, before snapping.
struct ScreenBox {
    float x0, y0, x1, y1;
};
ScreenBox screenBox(const DrawItem& item, const CameraView& view);

}  // namespace eng

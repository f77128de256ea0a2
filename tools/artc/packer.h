#pragma once
// Places frames on one sheet, row by row (tallest first), with a transparent gap around every
// frame so that nearest-neighbour scaling never samples a neighbour.

#include <vector>

namespace artc {

struct PackRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct PackResult {
    int width = 0;
    int height = 0;
    std::vector<PackRect> rects;  // in the order of the input sizes
};

inline constexpr int kFrameGap = 1;

// sizes: (w, h) of every frame. The sheet width is the smallest power of two that keeps the
// sheet roughly square; the height is what the rows need.
PackResult packFrames(const std::vector<PackRect>& sizes, int gap = kFrameGap);

}  // namespace artc

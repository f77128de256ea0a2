/*
 * Packs frames into rows: it picks a sheet width from the total area, then fills rows from the
 * tallest frame down and hands the places back in input order.
 */
#include "tools/artc/packer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace artc {

namespace {
constexpr int kMinSheetWidth = 16;
}

PackResult packFrames(const std::vector<PackRect>& sizes, int gap) {
    PackResult out;
    out.rects.resize(sizes.size());
    if (sizes.empty()) return out;

    long long area = 0;
    int widest = 0;
    for (const auto& s : sizes) {
        area += static_cast<long long>(s.w + gap) * (s.h + gap);
        widest = std::max(widest, s.w + 2 * gap);
    }
    // With gap 1, two 16x16 frames need an area of 2 * 17 * 17 = 578 and a width of 18, so 16
    // doubles to 32.
    int width = kMinSheetWidth;
    while (width < widest || static_cast<long long>(width) * width < area) width *= 2;

    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Tallest first keeps rows tight; ties keep source order so builds are reproducible.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sizes[a].h > sizes[b].h; });

    int x = gap, y = gap, rowHeight = 0;
    for (size_t i : order) {
        const auto& s = sizes[i];
        // Never true for the first frame of a row, because width is at least widest.
        if (x + s.w + gap > width) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        out.rects[i] = PackRect{x, y, s.w, s.h};
        x += s.w + gap;
        rowHeight = std::max(rowHeight, s.h);
    }
    out.width = width;
    out.height = y + rowHeight + gap;
    return out;
}

}  // namespace artc

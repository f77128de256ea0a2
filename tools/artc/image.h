#pragma once
// An RGBA picture in memory, the unit every builder works on. Row 0 is the top row, as in the
// text grids and the PNG files.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace artc {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

struct Image {
    int w = 0;
    int h = 0;
    std::vector<Rgba> px;

    Image() = default;
    Image(int width, int height)
        : w(width), h(height), px(static_cast<std::size_t>(width * height)) {}

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    Rgba& at(int x, int y) { return px[static_cast<std::size_t>(y * w + x)]; }
    const Rgba& at(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
    void set(int x, int y, Rgba c) {
        if (inside(x, y)) at(x, y) = c;
    }
    bool operator==(const Image&) const = default;
};

// Copies src into dst with its top-left corner at (x, y); transparent source pixels are skipped
// so that pasted shapes keep what is under them.
void paste(Image& dst, const Image& src, int x, int y);
Image flippedX(const Image& src);
Image flippedY(const Image& src);
// Quarter turns clockwise; a non-square frame swaps its width and height.
Image rotated(const Image& src, int quarterTurns);
// Moves the content by (dx, dy) inside the same frame; what leaves the frame is lost.
Image shifted(const Image& src, int dx, int dy);

}  // namespace artc

/*
 * Paints shapes into an image and reworks pixels already there, always in place, so the order of
 * calls decides what ends up on top. Round shapes test pixel centres, which lie half a pixel in
 * from the corner. The filters that look at neighbours read them from a copy taken at the start,
 * so a pass never reacts to its own changes. No state is kept between calls; the scatter of
 * speckles follows from the seed passed in.
 */
#include "tools/artc/draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace artc {

void fillRect(Image& img, int x, int y, int w, int h, Rgba c) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) img.set(xx, yy, c);
}

// With centre (2, 2) and radius 1, the centres at 1.5 and 2.5 are inside on both axes, which fills
// a 2x2 block.
void fillDisc(Image& img, float cx, float cy, float r, Rgba c) {
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx;
            const float dy = static_cast<float>(y) + 0.5f - cy;
            if (dx * dx + dy * dy <= r * r) img.at(x, y) = c;
        }
}

void fillOval(Image& img, float cx, float cy, float rx, float ry, Rgba c) {
    if (rx <= 0 || ry <= 0) return;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            // Dividing by the radii maps the ellipse onto a unit circle; the guard above keeps out
            // zero divisors.
            const float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
            const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) img.at(x, y) = c;
        }
}

void drawLine(Image& img, int x0, int y0, int x1, int y1, Rgba c) {
    // Bresenham's line: dy is held negative so that a single error term serves both axes and all
    // directions.
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        img.set(x0, y0, c);
        if (x0 == x1 && y0 == y1) return;
        // Taken once before either update, so one pass may step on both axes. From (0, 0) to (2,
        // 1) the line visits (0, 0), (1, 1) and (2, 1).
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

void fillBands(Image& img, int y0, int y1, const std::vector<Rgba>& colours) {
    if (colours.empty() || y1 <= y0) return;
    // A 4x4 ordered dither over the four rows around each band edge, so the step reads as a
    // soft gradient (about a quarter, half, three quarters of the next colour row by row).
    static constexpr int kNarrowStrip = 16;
    static constexpr int kBayer[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const int n = static_cast<int>(colours.size());
    const float bandRows = static_cast<float>(y1 - y0) / static_cast<float>(n);
    for (int y = y0; y < y1; ++y) {
        const float pos = (static_cast<float>(y - y0) + 0.5f) / bandRows;  // in bands
        // The clamp keeps rounding on the last row from selecting a band past the end.
        const int band = std::min(n - 1, static_cast<int>(pos));
        // Signed distance in rows to the nearest band edge (negative: above it).
        int upper = band, lower = band;
        float share = 0;  // of the lower band's colour
        const float fromTop = (pos - static_cast<float>(band)) * bandRows;
        const float toBottom = bandRows - fromTop;
        // Two colours over rows 0 to 15 give bands of 8 rows. The lower colour's share is then
        // 0.125 on row 6, 0.375 on row 7, 0.625 on row 8 and 0.875 on row 9.
        if (band + 1 < n && toBottom < 2.0f) {
            lower = band + 1;
            share = (2.0f - toBottom) / 4.0f;
        } else if (band > 0 && fromTop < 2.0f) {
            upper = band - 1;
            share = (2.0f + fromTop) / 4.0f;
        }
        for (int x = 0; x < img.w; ++x) {
            // A narrow strip is stretched sideways when drawn: a dither would become stripes.
            const float threshold = img.w <= kNarrowStrip
                                        ? 0.5f
                                        : (static_cast<float>(kBayer[y & 3][x & 3]) + 0.5f) / 16.0f;
            // Away from an edge the share is 0, which no threshold is below, so the row's own
            // colour is used. In a narrow strip the fixed 0.5 falls between 0.375 and 0.625 and
            // gives the clean line.
            img.set(x, y, colours[static_cast<size_t>(threshold < share ? lower : upper)]);
        }
    }
}

void fillHills(Image& img, int base, int amp, int period, float phase, Rgba c) {
    if (period <= 0) return;
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    for (int x = 0; x < img.w; ++x) {
        const float t = twoPi * static_cast<float>(x) / static_cast<float>(period);
        // A main swell and a smaller one on top of it, both repeating every period.
        const float shape =
            0.5f + 0.35f * std::sin(t + phase) + 0.15f * std::sin(2.0f * t + 1.7f * phase);
        // The shape stays within 0 and 1, so for a positive amp the crest lies between base - amp
        // and base.
        const int top = base - static_cast<int>(std::lround(static_cast<float>(amp) * shape));
        for (int y = std::max(0, top); y < img.h; ++y) img.at(x, y) = c;
    }
}

void outline(Image& img, Rgba c) {
    Image src = img;
    const int dx[4] = {1, -1, 0, 0};
    const int dy[4] = {0, 0, 1, -1};
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            if (src.at(x, y).a != 0) continue;
            for (int i = 0; i < 4; ++i) {
                const int nx = x + dx[i], ny = y + dy[i];
                // Pixels already in the outline colour do not count as neighbours, so outlining
                // twice with the same colour does not thicken the line.
                if (src.inside(nx, ny) && src.at(nx, ny).a != 0 && !(src.at(nx, ny) == c)) {
                    img.at(x, y) = c;
                    break;
                }
            }
        }
}

void edge(Image& img, Rgba from, Rgba to, int dx, int dy) {
    // Because neighbours come from the copy, the rim stays one pixel wide even when the new colour
    // is transparent.
    Image src = img;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            if (!(src.at(x, y) == from)) continue;
            const int nx = x + dx, ny = y + dy;
            if (!src.inside(nx, ny) || src.at(nx, ny).a == 0) img.at(x, y) = to;
        }
}

void speckle(Image& img, Rgba from, Rgba to, int permille, unsigned seed) {
    unsigned state = seed * 2654435761u + 1u;
    for (auto& p : img.px) {
        state = state * 1664525u + 1013904223u;  // a small LCG: same pixels on every machine
        // The state advances for every pixel, matching or not, so the pattern depends on position
        // and seed and not on the other colours. The low eight bits are dropped because they
        // repeat quickly in such a generator.
        if (p == from && static_cast<int>((state >> 8) % 1000u) < permille) p = to;
    }
}

void mirrorX(Image& img) {
    // With an odd width the middle column copies itself: at width 5, column 2 reads 2, column 3
    // reads 1 and column 4 reads 0.
    for (int y = 0; y < img.h; ++y)
        for (int x = img.w / 2; x < img.w; ++x) img.at(x, y) = img.at(img.w - 1 - x, y);
}

void recolour(Image& img, const std::vector<std::pair<Rgba, Rgba>>& pairs) {
    for (auto& p : img.px)
        for (const auto& [from, to] : pairs)
            if (p == from) {
                p = to;
                // Without this stop, a later pair could change the replaced pixel again.
                break;
            }
}

}  // namespace artc

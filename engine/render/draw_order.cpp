#include "engine/render/draw_order.h"

#include <algorithm>
#include <bit>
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

// Renderers step through a scaled picture in 16.16 fixed point, so the step is a little off and
// the error grows along the picture. Cutting a picture's first rows moves where that error
// starts; the remaining pixels stay the same while the error stays below half a destination
// pixel's share of a source pixel, which holds while 2 x scale x length < 2^16.
constexpr int64_t kFixedPointOne = int64_t{1} << 16;

constexpr int kWordBits = 64;
constexpr uint32_t kLeftOut = UINT32_MAX;  // a step's index once it is found wholly hidden

// One bit per screen pixel: set where an opaque item drawn later covers it.
class CoverMask {
  public:
    void reset(int w, int h) {
        words_ = (w + kWordBits - 1) / kWordBits;
        bits_.assign(static_cast<size_t>(words_) * static_cast<size_t>(h), 0);
    }
    void cover(const PixelRect& r) {
        for (int y = r.y0; y < r.y1; ++y) {
            uint64_t* row = &bits_[static_cast<size_t>(y) * words_];
            for (int w = r.x0 / kWordBits; w <= (r.x1 - 1) / kWordBits; ++w)
                row[w] |= span(w, r.x0, r.x1);
        }
    }
    // The smallest rect holding every pixel of r not covered; empty when all are.
    PixelRect showing(const PixelRect& r) const {
        PixelRect out{r.x1, r.y1, r.x0, r.y0};
        const int wa = r.x0 / kWordBits, wb = (r.x1 - 1) / kWordBits;
        for (int y = r.y0; y < r.y1; ++y) {
            const uint64_t* row = &bits_[static_cast<size_t>(y) * words_];
            int w = wa;
            uint64_t open = 0;
            for (; w <= wb; ++w)
                if ((open = ~row[w] & span(w, r.x0, r.x1)) != 0) break;
            if (!open) continue;
            out.y0 = std::min(out.y0, y);
            out.y1 = y + 1;
            out.x0 = std::min(out.x0, w * kWordBits + std::countr_zero(open));
            for (w = wb; w >= wa; --w)
                if ((open = ~row[w] & span(w, r.x0, r.x1)) != 0) break;
            out.x1 = std::max(out.x1, w * kWordBits + kWordBits - std::countl_zero(open));
        }
        return out.empty() ? PixelRect{} : out;
    }
    bool anyShowing(const PixelRect& r) const {
        for (int y = r.y0; y < r.y1; ++y) {
            const uint64_t* row = &bits_[static_cast<size_t>(y) * words_];
            for (int w = r.x0 / kWordBits; w <= (r.x1 - 1) / kWordBits; ++w)
                if (~row[w] & span(w, r.x0, r.x1)) return true;
        }
        return false;
    }

  private:
    // The bits of word w that lie in [x0, x1).
    static uint64_t span(int w, int x0, int x1) {
        const int lo = std::max(x0 - w * kWordBits, 0);
        const int hi = std::min(x1 - w * kWordBits, kWordBits);
        const uint64_t upTo = hi == kWordBits ? ~uint64_t{0} : (uint64_t{1} << hi) - 1;
        return upTo & (~uint64_t{0} << lo);
    }
    int words_ = 0;
    std::vector<uint64_t> bits_;
};

// Cuts the drawn pixels [d0, d1) (showing source pixels from s0, sLen of them) toward the part
// that shows, [v0, v1), keeping every remaining pixel the same: anywhere when every line across
// this axis is one colour (or there is no picture), else in whole source pixels at a
// whole-number scale. Returns whether anything was cut.
bool cutAxis(int& d0, int& d1, int& s0, int& sLen, int v0, int v1, bool free) {
    if (v0 <= d0 && v1 >= d1) return false;
    if (free) {
        d0 = std::max(d0, v0);
        d1 = std::min(d1, v1);
        return true;
    }
    const int len = d1 - d0;
    if (sLen <= 0 || len % sLen != 0) return false;
    const int scale = len / sLen;
    bool cut = false;
    if (v1 < d1) {
        const int k = std::min((d1 - v1) / scale, sLen - 1);
        d1 -= k * scale;
        sLen -= k;
        cut = k > 0;
    }
    if (v0 > d0 && 2 * int64_t{scale} * len < kFixedPointOne) {
        const int k = std::min((v0 - d0) / scale, sLen - 1);
        d0 += k * scale;
        s0 += k;
        sLen -= k;
        cut = cut || k > 0;
    }
    return cut;
}

// How much of the screen an item's drawn pixels take (turned items: their box's share).
double screenArea(const DrawItem& it, const DrawStep& s, const CameraView& view,
                  const PixelRect& screen) {
    if (it.rotation == 0) return static_cast<double>(s.dst.clippedTo(screen).area());
    const double boxArea = static_cast<double>(s.dst.area());
    if (boxArea <= 0) return 0;
    const float ppu = it.space == DrawSpace::World ? view.pixelsPerUnit() : 1.f;
    const double own = std::fabs(static_cast<double>(it.size.x * ppu) * (it.size.y * ppu));
    return static_cast<double>(s.dst.clippedTo(screen).area()) * std::min(own / boxArea, 1.0);
}

double lineArea(const LineItem& l, const CameraView& view) {
    const float scale = l.space == DrawSpace::World ? view.pixelsPerUnit() : 1.f;
    double length = 0;
    for (size_t i = 0; i + 1 < l.points.size(); ++i)
        length += static_cast<double>((l.points[i + 1] - l.points[i]).length());
    return length * scale * std::max(l.width * scale, 1.f);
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

PixelRect snappedRect(const DrawItem& item, const CameraView& view) {
    Vec2 c = item.center, size = item.size;
    if (item.space == DrawSpace::World) {
        c = view.worldToScreen(c);
        size = size * view.pixelsPerUnit();
    }
    const float x = c.x - size.x * 0.5f, y = c.y - size.y * 0.5f;
    return {static_cast<int>(std::round(x)), static_cast<int>(std::round(y)),
            static_cast<int>(std::round(x + size.x)), static_cast<int>(std::round(y + size.y))};
}

DrawStats orderForDrawing(const DrawList& list, const CameraView& view,
                          std::vector<DrawStep>& steps, const DrawOptions& options) {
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
        bool solid = it.texture >= 0 && it.tint.a >= 1 && it.rotation == 0 && options.opaque &&
                     options.opaque(it);
        DrawStep step{static_cast<uint8_t>(it.space),
                      static_cast<int8_t>(it.layer),
                      it.order,
                      it.texture,
                      false,
                      solid,
                      i,
                      {},
                      it.src};
        // Turned items: their box widened to whole pixels, to test whether any of it shows.
        step.dst = it.rotation == 0 ? snappedRect(it, view)
                                    : PixelRect{static_cast<int>(std::floor(b.x0)) - 1,
                                                static_cast<int>(std::floor(b.y0)) - 1,
                                                static_cast<int>(std::ceil(b.x1)) + 1,
                                                static_cast<int>(std::ceil(b.y1)) + 1};
        steps.push_back(step);
    }
    for (uint32_t i = 0; i < lines.size(); ++i) {
        const LineItem& l = lines[i];
        steps.push_back({static_cast<uint8_t>(l.space),
                         static_cast<int8_t>(l.layer),
                         l.order,
                         -1,
                         true,
                         false,
                         i,
                         {},
                         {}});
    }
    std::stable_sort(steps.begin(), steps.end(), [](const DrawStep& a, const DrawStep& b) {
        if (a.space != b.space) return a.space < b.space;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.texture != b.texture) return a.texture < b.texture;
        return a.opaque > b.opaque;
    });

    const PixelRect screen{0, 0, view.screenWidth, view.screenHeight};
    if (options.cutHidden && !screen.empty()) {
        // From the front: what is under the mask by now is covered by something drawn later.
        static thread_local CoverMask mask;
        mask.reset(screen.x1, screen.y1);
        for (size_t k = steps.size(); k-- > 0;) {
            DrawStep& s = steps[k];
            if (s.line) continue;
            const DrawItem& it = items[s.index];
            const PixelRect onScreen = s.dst.clippedTo(screen);
            const bool upright = it.rotation == 0;
            const bool covers = upright && (s.opaque || (it.texture < 0 && it.tint.a >= 1));
            const bool plain = upright && !it.flipX && !it.flipY;
            if (onScreen.empty()) {
                s.index = kLeftOut;  // removed below
                ++stats.hidden;
            } else if (!plain) {
                if (!mask.anyShowing(onScreen)) {
                    s.index = kLeftOut;
                    ++stats.hidden;
                }
            } else {
                const PixelRect shows = mask.showing(onScreen);
                if (shows.empty()) {
                    s.index = kLeftOut;
                    ++stats.hidden;
                } else if (!(shows == onScreen)) {
                    // Cut toward what shows, off-screen parts too (they cost a software
                    // renderer work and a window nothing).
                    uint8_t flat = it.texture < 0 ? kFlatAcross | kFlatDown : 0;
                    if (it.texture >= 0 && options.flat) flat = options.flat(it);
                    bool cut = cutAxis(s.dst.x0, s.dst.x1, s.src.x, s.src.w, shows.x0, shows.x1,
                                       flat & kFlatAcross);
                    cut = cutAxis(s.dst.y0, s.dst.y1, s.src.y, s.src.h, shows.y0, shows.y1,
                                  flat & kFlatDown) ||
                          cut;
                    if (cut) ++stats.cut;
                }
            }
            if (covers) mask.cover(onScreen);
        }
        std::erase_if(steps, [](const DrawStep& s) { return !s.line && s.index == kLeftOut; });
    }

    bool first = true;
    CallKey last{};
    double area = 0;
    for (const DrawStep& s : steps) {
        CallKey key = s.line ? CallKey{CallKind::Geometry, -1, false, Color{}}
                             : keyOf(items[s.index], s.opaque);
        if (first || !(key == last)) ++stats.drawCalls;
        first = false;
        last = key;
        ++stats.items;
        if (s.opaque) ++stats.opaque;
        area +=
            s.line ? lineArea(lines[s.index], view) : screenArea(items[s.index], s, view, screen);
    }
    if (!screen.empty())
        stats.overdraw = static_cast<float>(area / static_cast<double>(screen.area()));
    return stats;
}

}  // namespace eng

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
    PixelRect clip;
    bool operator==(const CallKey&) const = default;
};

CallKey keyOf(const DrawItem& it, bool opaque) {
    if (it.texture < 0)
        return {it.rotation == 0 ? CallKind::FillRect : CallKind::Geometry,
                -1,
                false,
                it.rotation == 0 ? it.tint : Color{},
                {}};
    bool plain = it.rotation == 0 && !it.flipX && !it.flipY;
    return {plain ? CallKind::Copy : CallKind::TurnedCopy, it.texture, opaque, it.tint, {}};
}

// Renderers step through a scaled picture in 16.16 fixed point, so the step is a little off and
// the error grows along the picture. Cutting a picture's first rows moves where that error
// starts; the remaining pixels stay the same while the error stays below half a destination
// pixel's share of a source pixel, which holds while 2 x scale x length < 2^16.
constexpr int64_t kFixedPointOne = int64_t{1} << 16;

constexpr int kWordBits = 64;
// A run of same-keyed pictures is drawn in parts only when it is this short (its pictures are
// checked pairwise for overlap, as only pictures apart may change their order).
constexpr size_t kMaxSplitRun = 32;
// A clip is set only where it saves at least this share of the screen's pixels.
constexpr int64_t kMinClipShare = 64;
constexpr uint32_t kLeftOut = UINT32_MAX;  // a step's index once it is found wholly hidden

// One bit per screen pixel: set where an opaque item drawn later covers it.
class CoverMask {
  public:
    void reset(int w, int h) {
        words_ = (w + kWordBits - 1) / kWordBits;
        bits_.assign(static_cast<size_t>(words_) * static_cast<size_t>(h), 0);
        bounds_ = {};
    }
    void cover(const PixelRect& r) {
        if (r.empty()) return;
        bounds_ = bounds_.empty()
                      ? r
                      : PixelRect{std::min(bounds_.x0, r.x0), std::min(bounds_.y0, r.y0),
                                  std::max(bounds_.x1, r.x1), std::max(bounds_.y1, r.y1)};
        for (int y = r.y0; y < r.y1; ++y) {
            uint64_t* row = &bits_[static_cast<size_t>(y) * words_];
            for (int w = r.x0 / kWordBits; w <= (r.x1 - 1) / kWordBits; ++w)
                row[w] |= span(w, r.x0, r.x1);
        }
    }
    // The smallest rect holding every pixel of r not covered; empty when all are.
    PixelRect showing(const PixelRect& r) const {
        // Most items meet nothing covered (headless, nothing is): no row need be read.
        if (r.clippedTo(bounds_).empty()) return r;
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
        if (!(r.clippedTo(bounds_) == r)) return true;  // part of it lies where nothing covers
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
    PixelRect bounds_;  // holds every covered pixel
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

// The screen pixels a step may touch: its rect on the screen, within its clip.
PixelRect onScreen(const DrawStep& s, const PixelRect& screen) {
    const PixelRect r = s.dst.clippedTo(screen);
    return s.clip.empty() ? r : r.clippedTo(s.clip);
}

// How much of the screen an item's drawn pixels take (turned items: their box's share).
double screenArea(const DrawItem& it, const DrawStep& s, const CameraView& view,
                  const PixelRect& screen) {
    if (it.rotation == 0) return static_cast<double>(onScreen(s, screen).area());
    const double boxArea = static_cast<double>(s.dst.area());
    if (boxArea <= 0) return 0;
    const float ppu = it.space == DrawSpace::World ? view.pixelsPerUnit() : 1.f;
    const double own = std::fabs(static_cast<double>(it.size.x * ppu) * (it.size.y * ppu));
    return static_cast<double>(s.dst.clippedTo(screen).area()) * std::min(own / boxArea, 1.0);
}

// Only pictures big on the screen are worth parts: each part is a call of its own.
bool splittable(const DrawItem& it, const DrawStep& s, const PixelRect& screen) {
    return it.texture >= 0 && !s.opaque && it.rotation == 0 && !it.flipY && it.src.h > 0 &&
           s.dst.y1 > s.dst.y0 && s.dst.clippedTo(screen).area() * kMinClipShare >= screen.area();
}

// The parts by rows of a blended picture (see draw_order.h), appended to `out`; returns whether
// it was split. A screen row belongs to a run of source rows only when the whole row falls in
// it, a pixel inside its ends, so the renderer's rounding cannot put a row in the wrong part.
bool splitByRows(const DrawItem& it, const DrawStep& s, const PictureRows& rows,
                 const PixelRect& screen, std::vector<DrawStep>& out) {
    const int y0 = s.dst.y0, y1 = s.dst.y1;
    const double scale = static_cast<double>(y1 - y0) / it.src.h;
    auto rowAt = [&](int r) { return y0 + r * scale; };
    const int top = rows.clearTop > 0
                        ? std::max(y0, static_cast<int>(std::floor(rowAt(rows.clearTop))) - 1)
                        : y0;
    const int bottom =
        rows.clearBottom > 0
            ? std::min(y1, static_cast<int>(std::ceil(rowAt(it.src.h - rows.clearBottom))) + 1)
            : y1;
    int bandTop = top, bandBottom = top;  // none
    if (it.tint.a >= 1 && rows.opaqueTo > rows.opaqueFrom) {
        bandTop = std::max(top, static_cast<int>(std::ceil(rowAt(rows.opaqueFrom))) + 1);
        bandBottom = std::min(bottom, static_cast<int>(std::floor(rowAt(rows.opaqueTo))) - 1);
        if (bandBottom <= bandTop) bandTop = bandBottom = top;
    }
    if (top == y0 && bottom == y1 && bandTop == bandBottom) return false;
    auto part = [&](int a, int b, bool opaque) {
        if (a >= b) return;
        DrawStep p = s;
        p.clip = {screen.x0, a, screen.x1, b};
        p.opaque = opaque;
        if (opaque) p.limit = p.clip;
        out.push_back(p);
    };
    part(top, bandTop, false);
    part(bandTop, bandBottom, true);
    part(bandBottom, bottom, false);
    return true;
}

// Splits the blended pictures of runs of one key into parts by rows, the parts of a run
// grouped by clip so a run still goes out in a few calls. Only runs of pictures that do not
// overlap each other are split: the parts change the order the run is drawn in.
int splitBlended(std::vector<DrawStep>& steps, const std::vector<DrawItem>& items,
                 const RowsTest& rowsOf, const PixelRect& screen) {
    int split = 0;
    std::vector<DrawStep> out, run;
    out.reserve(steps.size());
    for (size_t i = 0; i < steps.size();) {
        size_t j = i + 1;
        auto sameKey = [&](const DrawStep& a, const DrawStep& b) {
            return !a.line && !b.line && a.space == b.space && a.layer == b.layer &&
                   a.order == b.order && a.texture == b.texture;
        };
        while (j < steps.size() && sameKey(steps[i], steps[j])) ++j;
        bool any = false;
        for (size_t k = i; k < j && !any; ++k)
            any = !steps[k].line && splittable(items[steps[k].index], steps[k], screen);
        bool apart = any && j - i <= kMaxSplitRun;
        for (size_t a = i; a < j && apart; ++a) {
            if (items[steps[a].index].rotation != 0) apart = false;
            for (size_t b = a + 1; b < j && apart; ++b)
                apart = steps[a].dst.clippedTo(steps[b].dst).empty();
        }
        if (!apart) {
            out.insert(out.end(), steps.begin() + static_cast<std::ptrdiff_t>(i),
                       steps.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
            continue;
        }
        run.clear();
        for (size_t k = i; k < j; ++k) {
            const DrawItem& it = items[steps[k].index];
            if (splittable(it, steps[k], screen) &&
                splitByRows(it, steps[k], rowsOf(it), screen, run))
                ++split;
            else
                run.push_back(steps[k]);
        }
        std::stable_sort(run.begin(), run.end(), [](const DrawStep& a, const DrawStep& b) {
            if (a.opaque != b.opaque) return a.opaque;
            if (a.clip.y0 != b.clip.y0) return a.clip.y0 < b.clip.y0;
            return a.clip.y1 < b.clip.y1;
        });
        out.insert(out.end(), run.begin(), run.end());
        i = j;
    }
    steps.swap(out);
    return split;
}

// Neighbouring steps that would go out in one call but for their clips share one clip, the
// smallest holding all of theirs, where that adds few pixels: what a wider clip lets through
// is either covered by later opaque items or blended rows of the same picture, so the screen
// stays the same. A band drawn without blending never widens past its opaque rows.
void shareClips(std::vector<DrawStep>& steps, const std::vector<DrawItem>& items,
                const PixelRect& screen) {
    auto keyOfStep = [&](const DrawStep& s) {
        return s.line ? CallKey{CallKind::Geometry, -1, false, Color{}, {}}
                      : keyOf(items[s.index], s.opaque);
    };
    auto rowsIn = [&](const DrawStep& s, const PixelRect& clip) {
        const PixelRect r = s.dst.clippedTo(screen);
        return clip.empty() ? r : r.clippedTo(clip);
    };
    for (size_t i = 0; i < steps.size();) {
        size_t j = i + 1;
        PixelRect shared = steps[i].clip;
        while (j < steps.size() && !steps[i].line && !steps[j].line &&
               keyOfStep(steps[j]) == keyOfStep(steps[i]) && !shared.empty() &&
               !steps[j].clip.empty()) {
            const PixelRect wider{screen.x0, std::min(shared.y0, steps[j].clip.y0), screen.x1,
                                  std::max(shared.y1, steps[j].clip.y1)};
            int64_t added = 0;
            bool fits = true;
            for (size_t k = i; k <= j && fits; ++k) {
                const DrawStep& s = steps[k];
                const PixelRect now = rowsIn(s, wider);
                if (!s.limit.empty())
                    fits = now.empty() || (now.y0 >= s.limit.y0 && now.y1 <= s.limit.y1);
                added += now.area() - rowsIn(s, s.clip).area();
            }
            if (!fits || added * kMinClipShare > screen.area()) break;
            shared = wider;
            ++j;
        }
        for (size_t k = i; k < j; ++k) steps[k].clip = shared;
        i = j;
    }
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
                      it.src,
                      {},
                      {}};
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
                         {},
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
    if (options.cutHidden && options.exactClip && options.rows && !screen.empty())
        stats.split = splitBlended(steps, items, options.rows, screen);
    if (options.cutHidden && !screen.empty()) {
        // From the front: what is under the mask by now is covered by something drawn later.
        static thread_local CoverMask mask;
        mask.reset(screen.x1, screen.y1);
        for (size_t k = steps.size(); k-- > 0;) {
            DrawStep& s = steps[k];
            if (s.line) continue;
            const DrawItem& it = items[s.index];
            const PixelRect shown = onScreen(s, screen);
            const bool upright = it.rotation == 0;
            const bool covers = upright && (s.opaque || (it.texture < 0 && it.tint.a >= 1));
            const bool plain = upright && !it.flipX && !it.flipY;
            if (shown.empty()) {
                s.index = kLeftOut;  // removed below
                ++stats.hidden;
            } else if (!plain) {
                if (!mask.anyShowing(shown)) {
                    s.index = kLeftOut;
                    ++stats.hidden;
                }
            } else {
                const PixelRect shows = mask.showing(shown);
                if (shows.empty()) {
                    s.index = kLeftOut;
                    ++stats.hidden;
                } else if (!(shows == shown)) {
                    // Cut toward what shows, off-screen parts too (they cost a software
                    // renderer work and a window nothing).
                    uint8_t flat = it.texture < 0 ? kFlatAcross | kFlatDown : 0;
                    if (it.texture >= 0 && options.flat) flat = options.flat(it);
                    bool cut = cutAxis(s.dst.x0, s.dst.x1, s.src.x, s.src.w, shows.x0, shows.x1,
                                       flat & kFlatAcross);
                    cut = cutAxis(s.dst.y0, s.dst.y1, s.src.y, s.src.h, shows.y0, shows.y1,
                                  flat & kFlatDown) ||
                          cut;
                    // What is left of the hidden rows: clipped off, where that is exact and
                    // saves enough to pay for the call a clip change costs.
                    const PixelRect rest = onScreen(s, screen);
                    const int64_t saved =
                        rest.area() -
                        PixelRect{rest.x0, shows.y0, rest.x1, shows.y1}.clippedTo(rest).area();
                    if (options.exactClip && saved * kMinClipShare >= screen.area()) {
                        s.clip = {screen.x0, shows.y0, screen.x1, shows.y1};
                        cut = true;
                    }
                    if (cut) ++stats.cut;
                }
            }
            if (covers) mask.cover(shown);
        }
        std::erase_if(steps, [](const DrawStep& s) { return !s.line && s.index == kLeftOut; });
    }

    if (options.exactClip) shareClips(steps, items, screen);

    bool first = true;
    CallKey last{};
    double area = 0;
    for (const DrawStep& s : steps) {
        CallKey key = s.line ? CallKey{CallKind::Geometry, -1, false, Color{}, {}}
                             : keyOf(items[s.index], s.opaque);
        if (!s.line) key.clip = s.clip;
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

/*
 * Turns a string into glyph quads on the interface layer. Both methods look the font up by name on
 * each call and give nothing when it is missing. The ratio of `size` to the font's line height
 * converts font pixels to reference pixels for measure(); draw() also multiplies by the space's
 * scale to reach screen pixels. Drawing fixes the top of the text block first, then scans each
 * line twice: once for its visible extent, once to emit items.
 */
#include "engine/ui/ui_text.h"

#include <algorithm>

#include "engine/ui/bitmap_font.h"
#include "engine/ui/ui_pressable.h"

namespace eng {
namespace {
// 0 for start, 0.5 for middle, 1 for end, per axis.
Vec2 alignFractions(UiTextAlign a) {
    // Relies on the enum running row by row, three to a row: Right is 5, so 5 % 3 = 2 gives x = 1
    // and 5 / 3 = 1 gives y = 0.5.
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) / 2.f, static_cast<float>(i / 3) / 2.f};
}
}  // namespace

Vec2 UiText::measure() const {
    const BitmapFont* f = Fonts::get(font);
    if (!f) return {};
    const Vec2 px = f->measure(text);
    const float k = size / static_cast<float>(f->lineHeight);
    return px * k;
}

void UiText::draw(DrawList& list, const UiSpace& space, int order) const {
    if (text.empty()) return;
    const BitmapFont* f = Fonts::get(font);
    if (!f) return;
    Color tint = tinted(color, space.tint);
    tint.a *= space.alpha;
    if (tint.a <= 0) return;

    // Screen pixels per font pixel.
    const float perLine = size / static_cast<float>(f->lineHeight);
    const Vec2 k{perLine * space.scale.x, perLine * space.scale.y};
    const Vec2 frac = alignFractions(align);
    const ScreenRect& r = space.rect;
    const auto lines = BitmapFont::lines(text);
    const float blockHeight = static_cast<float>(lines.size() * f->lineHeight) * k.y;
    // A block taller than the rect makes the difference negative, so centred text overflows
    // equally above and below.
    float lineTop = r.y + (r.h - blockHeight) * frac.y;

    DrawItem item;
    item.space = DrawSpace::Screen;
    item.layer = SortingLayer::Interface;
    item.order = order;
    item.texture = f->texture;
    item.tint = tint;
    for (const auto& line : lines) {
        // Aligned by the glyphs that show: a trailing space must not push a centred line off
        // centre. Left-aligned lines start at the rect's edge, leading spaces included.
        float inkLeft = 0, inkRight = 0, pen0 = 0;
        bool inked = false;
        for (char32_t c : line) {
            if (const Glyph* g = f->glyphFor(c); g && g->w > 0 && g->h > 0) {
                const float left = pen0 + static_cast<float>(g->xoffset);
                const float right = left + static_cast<float>(g->w);
                inkLeft = inked ? std::min(inkLeft, left) : left;
                inkRight = inked ? std::max(inkRight, right) : right;
                inked = true;
            }
            pen0 += static_cast<float>(f->advanceFor(c));
        }
        float pen = r.x;
        // With r.w = 100, k.x = 1 and ink from 2 to 42, the centred pen moves (100 - 40) * 0.5 - 2
        // = 28, so the ink covers 30 to 70.
        if (frac.x > 0 && inked) pen += (r.w - (inkRight - inkLeft) * k.x) * frac.x - inkLeft * k.x;
        for (char32_t c : line) {
            if (const Glyph* g = f->glyphFor(c); g && g->w > 0 && g->h > 0) {
                const Vec2 topLeft{pen + static_cast<float>(g->xoffset) * k.x,
                                   lineTop + static_cast<float>(g->yoffset) * k.y};
                item.size = {static_cast<float>(g->w) * k.x, static_cast<float>(g->h) * k.y};
                item.center = topLeft + item.size / 2;
                item.src = {g->x, g->y, g->w, g->h};
                list.add(item);
            }
            pen += static_cast<float>(f->advanceFor(c)) * k.x;
        }
        lineTop += static_cast<float>(f->lineHeight) * k.y;
    }
}

}  // namespace eng

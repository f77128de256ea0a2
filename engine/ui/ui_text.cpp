#include "engine/ui/ui_text.h"

#include "engine/ui/bitmap_font.h"

namespace eng {
namespace {
// 0 for start, 0.5 for middle, 1 for end, per axis.
Vec2 alignFractions(UiTextAlign a) {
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
    Color tint = color;
    tint.a *= space.alpha;
    if (tint.a <= 0) return;

    // Screen pixels per font pixel.
    const float perLine = size / static_cast<float>(f->lineHeight);
    const Vec2 k{perLine * space.scale.x, perLine * space.scale.y};
    const Vec2 frac = alignFractions(align);
    const ScreenRect& r = space.rect;
    const auto lines = BitmapFont::lines(text);
    const float blockHeight = static_cast<float>(lines.size() * f->lineHeight) * k.y;
    float lineTop = r.y + (r.h - blockHeight) * frac.y;

    DrawItem item;
    item.space = DrawSpace::Screen;
    item.layer = SortingLayer::Interface;
    item.order = order;
    item.texture = f->texture;
    item.tint = tint;
    for (const auto& line : lines) {
        float width = 0;
        for (char32_t c : line) width += static_cast<float>(f->advanceFor(c));
        float pen = r.x + (r.w - width * k.x) * frac.x;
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

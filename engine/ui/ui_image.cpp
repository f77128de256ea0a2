/*
 * Turns one image component into draw items in screen space on the interface layer. UiImage::draw
 * first settles the tint and frame name, letting an enabled control on the same object change
 * both, then emits a solid quad, a single textured part or up to nine sliced parts. baseItem fills
 * in what the parts share, and addPart gives a part its source, centre and size.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/ui_pressable.h"
#include "engine/ui/ui_sprites.h"

namespace eng {
namespace {

DrawItem baseItem(const UiSpace& space, int order, Color tint) {
    DrawItem item;
    item.space = DrawSpace::Screen;
    item.layer = SortingLayer::Interface;
    item.order = order;
    item.flipX = space.flipX;
    item.flipY = space.flipY;
    item.tint = tint;
    return item;
}

// The item is taken by value, so each part fills in its own copy of the shared settings. Empty
// parts are dropped here, which lets drawSliced pass zero borders without checking them.
void addPart(DrawList& list, DrawItem item, float x, float y, float w, float h, TextureRect src) {
    if (w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0) return;
    item.src = src;
    item.center = {x + w / 2, y + h / 2};
    item.size = {w, h};
    list.add(item);
}

// Border sizes on screen: as asked, shrunk together when the rect is too small for both.
void fitBorders(float& a, float& b, float available) {
    const float total = a + b;
    // Both borders shrink by one factor, so their ratio holds: 30 and 10 in a width of 20 give k =
    // 0.5, hence 15 and 5.
    if (total > available && total > 0) {
        const float k = std::max(available, 0.f) / total;
        a *= k;
        b *= k;
    }
}

void drawSliced(DrawList& list, const DrawItem& item, const ScreenRect& r, TextureRect src,
                int left, int top, int right, int bottom, Vec2 texelToScreen) {
    // Left and top are served first and the opposite border gets what remains: in a source 16
    // wide, 10 and 10 become 10 and 6, which leaves a middle of 0 rather than a negative width.
    left = std::clamp(left, 0, src.w);
    right = std::clamp(right, 0, src.w - left);
    top = std::clamp(top, 0, src.h);
    bottom = std::clamp(bottom, 0, src.h - top);
    float l = left * texelToScreen.x, rr = right * texelToScreen.x;
    float t = top * texelToScreen.y, b = bottom * texelToScreen.y;
    fitBorders(l, rr, r.w);
    fitBorders(t, b, r.h);

    const float xs[3] = {r.x, r.x + l, r.x + r.w - rr};
    const float ws[3] = {l, r.w - l - rr, rr};
    const float ys[3] = {r.y, r.y + t, r.y + r.h - b};
    const float hs[3] = {t, r.h - t - b, b};
    const int sx[3] = {src.x, src.x + left, src.x + src.w - right};
    const int sw[3] = {left, src.w - left - right, right};
    const int sy[3] = {src.y, src.y + top, src.y + src.h - bottom};
    const int sh[3] = {top, src.h - top - bottom, bottom};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            addPart(list, item, xs[col], ys[row], ws[col], hs[row],
                    {sx[col], sy[row], sw[col], sh[row]});
}

}  // namespace

void UiImage::draw(DrawList& list, const UiSpace& space, int order) const {
    Color tint = tinted(color, space.tint);
    std::string shown = frame;
    // The control edits local copies, so the color and frame fields keep their values. This has to
    // come before the alpha test below, since a pressed or focused tint can change the alpha.
    if (const UiPressable* p = get<UiPressable>(); p && p->enabled()) p->applyLook(tint, shown);
    tint.a *= space.alpha;
    const ScreenRect& r = space.rect;
    if (tint.a <= 0 || r.w <= 0 || r.h <= 0) return;

    DrawItem item = baseItem(space, order, tint);
    if (atlas.empty()) {  // a solid quad
        item.center = r.center();
        item.size = {r.w, r.h};
        list.add(item);
        return;
    }
    auto found = UiSprites::frame(atlas, shown);
    if (!found) return;
    item.texture = found->texture;
    if (!sliced()) {
        addPart(list, item, r.x, r.y, r.w, r.h, found->src);
        return;
    }
    drawSliced(list, item, r, found->src, sliceLeft, sliceTop, sliceRight, sliceBottom,
               {sliceScale * space.scale.x, sliceScale * space.scale.y});
}

}  // namespace eng

/*
 * Works out where an interface object lands on screen. resolveUiSpace climbs from the object to
 * its nearest canvas, then applies layoutChild from the outermost object back down, because a
 * placement needs its parent's rect and scale. Alpha, tint and mirroring travel down the same
 * chain. Nothing is cached here, so a call computes the placement afresh.
 */
#include "engine/ui/ui_rect.h"

#include <cmath>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_pressable.h"

namespace eng {
namespace {
// A plain object between interface objects fills its parent and scales around its middle.
constexpr Vec2 kFillAnchorMin{0, 0};
constexpr Vec2 kFillAnchorMax{1, 1};
constexpr Vec2 kFillPivot{0.5f, 0.5f};
}  // namespace

UiSpace layoutChild(const UiSpace& parent, const SceneObject& child) {
    Vec2 anchorMin = kFillAnchorMin, anchorMax = kFillAnchorMax, pivot = kFillPivot;
    Vec2 size, offset;
    if (const UiRect* r = child.get<UiRect>()) {
        anchorMin = r->anchorMin;
        anchorMax = r->anchorMax;
        pivot = r->pivot;
        size = r->size;
        offset = r->offset;
    }
    const ScreenRect& p = parent.rect;
    const Vec2 lo{p.x + anchorMin.x * p.w, p.y + anchorMin.y * p.h};
    const Vec2 hi{p.x + anchorMax.x * p.w, p.y + anchorMax.y * p.h};
    const Vec2 pivotPoint{lerp(lo.x, hi.x, pivot.x) + offset.x * parent.scale.x,
                          lerp(lo.y, hi.y, pivot.y) + offset.y * parent.scale.y};

    // Mirroring flips the drawing only; the layout uses the scale's size.
    const Vec3 local = child.localScale();
    const Vec2 own{std::fabs(local.x), std::fabs(local.y)};
    // With a parent 800 wide at x 0 and scale 2, anchors 0 and 1, size.x -40, pivot 0.5, no offset
    // and a local scale of 1, w is 800 - 80 = 720 and the left edge is 400 - 360 = 40, which is a
    // margin of 20 reference pixels a side.
    const float w = (hi.x - lo.x + size.x * parent.scale.x) * own.x;
    const float h = (hi.y - lo.y + size.y * parent.scale.y) * own.y;

    UiSpace out;
    out.rect = {pivotPoint.x - pivot.x * w, pivotPoint.y - pivot.y * h, w, h};
    out.scale = {parent.scale.x * own.x, parent.scale.y * own.y};
    out.alpha = parent.alpha;
    if (const UiGroup* g = child.get<UiGroup>(); g && g->enabled()) out.alpha *= g->alpha;
    out.tint = parent.tint;
    // Tints multiply, so a non-interactable control inside another one is tinted by both.
    if (const UiPressable* p = child.get<UiPressable>(); p && p->enabled() && !p->interactable)
        out.tint = tinted(out.tint, p->disabledColor);
    // Two mirrored levels cancel out: a scale of -1 inside a scale of -1 draws unflipped.
    out.flipX = parent.flipX != (local.x < 0);
    out.flipY = parent.flipY != (local.y < 0);
    return out;
}

std::optional<UiSpace> resolveUiSpace(const SceneObject& object) {
    std::vector<const SceneObject*> chain;  // the object up to, not including, its canvas
    const UiCanvas* canvas = nullptr;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        // The test comes before the push, so an object that has a canvas itself yields an empty
        // chain and gets rootSpace() unchanged.
        if ((canvas = o->get<UiCanvas>())) break;
        chain.push_back(o);
    }
    if (!canvas) return std::nullopt;
    UiSpace space = canvas->rootSpace();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) space = layoutChild(space, **it);
    return space;
}

std::optional<ScreenRect> UiRect::screenRect() const {
    if (auto space = resolveUiSpace(object())) return space->rect;
    return std::nullopt;
}

}  // namespace eng

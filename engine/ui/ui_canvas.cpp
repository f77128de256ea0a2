#include "engine/ui/ui_canvas.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_text.h"

namespace eng {

float UiCanvas::scaleFactor() const {
    const float byWidth = referenceResolution.x > 0 ? Screen::width() / referenceResolution.x : 1.f;
    const float byHeight =
        referenceResolution.y > 0 ? Screen::height() / referenceResolution.y : 1.f;
    switch (match) {
        case UiScaleMatch::Width:
            return byWidth;
        case UiScaleMatch::Height:
            return byHeight;
        case UiScaleMatch::Smaller:
            break;
    }
    return std::min(byWidth, byHeight);
}

UiSpace UiCanvas::rootSpace() const {
    UiSpace s;
    // Anchors sit inside the safe area: nothing of the interface under a notch or a rounded
    // corner. The scale still follows the whole game area, so the layout does not jump.
    const SafeInsets in = Screen::safeInsets();
    s.rect = {static_cast<float>(in.left), static_cast<float>(in.top),
              static_cast<float>(Screen::width() - in.left - in.right),
              static_cast<float>(Screen::height() - in.top - in.bottom)};
    const float k = scaleFactor();
    s.scale = {k, k};
    if (const UiGroup* g = get<UiGroup>(); g && g->enabled()) s.alpha = g->alpha;
    return s;
}

void UiCanvas::onCreate() {
    UiInput::ensure();
}

namespace {
void visit(SceneObject& o, const UiSpace& space,
           const std::function<void(SceneObject&, const UiSpace&)>& fn) {
    fn(o, space);
    for (size_t i = 0; i < o.childCount(); ++i) {
        SceneObject& child = o.childAt(i);
        if (!child.activeSelf() || child.destroyed() || child.get<UiCanvas>()) continue;
        visit(child, layoutChild(space, child), fn);
    }
}
}  // namespace

void UiCanvas::forEachObject(const std::function<void(SceneObject&, const UiSpace&)>& fn) const {
    if (!object().activeInHierarchy()) return;
    visit(object(), rootSpace(), fn);
}

void UiCanvas::draw(DrawList& list) {
    // Back ends batch items of one order by texture, which would put a text under the button
    // it labels whenever the font's texture sorts first. So every object gets orders of its own
    // (its picture, then its text), in hierarchy order, inside the canvas's band.
    const int base = sortingOrder * kOrdersPerCanvas;
    int next = 0;
    forEachObject([&](SceneObject& o, const UiSpace& space) {
        const int order = base + std::min(next, kOrdersPerCanvas - 2);
        next += 2;
        if (UiImage* image = o.get<UiImage>(); image && image->enabled())
            image->draw(list, space, order);
        if (UiText* text = o.get<UiText>(); text && text->enabled())
            text->draw(list, space, order + 1);
    });
}

}  // namespace eng

/*
 * Works out each control's place from a base copy taken once, never from its current place, so
 * applying settings repeatedly gives the same result.
 */
#include "game/ui/TouchControlsLayout.h"

#include "engine/input/virtual_controls/virtual_control.h"
#include "engine/ui/ui_rect.h"

void TouchControlsLayout::onStart() {
    apply(GameSettings::load());
}

void TouchControlsLayout::apply(const GameSettings& s) {
    // The first call takes the bases, whether it comes from onStart() or applyEverywhere(). Taken
    // again after scaling, 120% applied twice would give 144%.
    if (!taken_) {
        taken_ = true;
        for (eng::VirtualControl* c : object().getAllInChildren<eng::VirtualControl>(true)) {
            eng::UiRect* r = c->get<eng::UiRect>();
            if (!r) continue;
            bases_.push_back({&c->object(), r->anchorMin, r->anchorMax, r->pivot, r->offset,
                              r->size, c->hitMargin});
        }
    }
    const float scale = s.touchSize / 100.f;
    for (const Base& b : bases_) {
        eng::SceneObject* o = b.object.get();
        if (!o) continue;
        eng::UiRect* r = o->get<eng::UiRect>();
        eng::VirtualControl* c = o->get<eng::VirtualControl>();
        if (!r || !c) continue;
        // The offset from the screen's corner grows with the control, so a larger control
        // keeps the same margin to the edge instead of running off it.
        r->size = b.size * scale;
        r->offset = b.offset * scale;
        r->anchorMin = b.anchorMin;
        r->anchorMax = b.anchorMax;
        r->pivot = b.pivot;
        if (s.leftHanded) {
            // Mirrors across the middle of the parent. The edges swap roles, so min stays below
            // max: 0.1 to 0.3 becomes 0.7 to 0.9. The offset changes sign to point inward from the
            // other side.
            r->anchorMin.x = 1 - b.anchorMax.x;
            r->anchorMax.x = 1 - b.anchorMin.x;
            r->pivot.x = 1 - b.pivot.x;
            r->offset.x = -r->offset.x;
        }
        c->hitMargin = b.hitMargin * scale;
        c->opacity = s.touchOpacity / 100.f;
    }
}

void TouchControlsLayout::applyEverywhere(const GameSettings& s) {
    for (TouchControlsLayout* l : eng::runtime().findComponents<TouchControlsLayout>()) l->apply(s);
}

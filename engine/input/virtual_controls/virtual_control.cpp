/*
 * Routes each frame's touches to the enabled on-screen controls. dispatch(), run by Input's frame
 * listener, first ends or follows the held touches, then offers new unclaimed ones by hit area.
 * Ownership is recorded twice, as Input's claim and as the control's touch_, and end() clears
 * both. Hiding changes the alpha that applyLook() writes, not whether a control can be hit.
 */
#include "engine/input/virtual_controls/virtual_control.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_input.h"

namespace eng {

std::optional<ScreenRect> VirtualControl::hitRect() const {
    std::optional<UiSpace> space = resolveUiSpace(object());
    if (!space) return std::nullopt;
    ScreenRect r = space->rect;
    // The absolute scale makes a mirrored object's area grow outward too: a margin of 40 at scale
    // -0.5 adds 20 pixels per side, 40 to the width.
    float mx = hitMargin * std::fabs(space->scale.x), my = hitMargin * std::fabs(space->scale.y);
    return ScreenRect{r.x - mx, r.y - my, r.w + 2 * mx, r.h + 2 * my};
}

void VirtualControl::onCreate() {
    if (!get<UiGroup>()) object().add<UiGroup>();
}

void VirtualControl::onEnable() {
    if (Runtime::exists()) VirtualControls::ensure().add(this);
}

void VirtualControl::onDisable() {
    end();
    if (!Runtime::exists()) return;
    if (auto* sys = runtime().system<VirtualControls>()) sys->remove(this);
}

void VirtualControl::begin(const Touch& t) {
    touch_ = t.id;
    touchBegan(t);
}

// Does nothing without a held touch, so touchEnded() runs once per begin(). The claim is dropped
// only while it is still this control's, which leaves a new owner's claim alone. touch_ is emptied
// first, so touchEnded() already sees the control as free.
void VirtualControl::end() {
    if (!touch_) return;
    Input& in = Input::get();
    if (in.owner(*touch_) == this) in.claim(*touch_, nullptr);
    touch_.reset();
    touchEnded();
}

VirtualControls::VirtualControls() {
    Input::get().addFrameListener(this, [this] { dispatch(); });
}

VirtualControls::~VirtualControls() {
    Input::get().removeFrameListener(this);
}

VirtualControls& VirtualControls::ensure() {
    if (auto* existing = runtime().system<VirtualControls>()) return *existing;
    // The interface buttons pick their touches first: a pause button beside the joystick
    // keeps its taps.
    UiInput::ensure();
    return runtime().ensureSystem<VirtualControls>();
}

void VirtualControls::add(VirtualControl* c) {
    if (std::find(controls_.begin(), controls_.end(), c) == controls_.end())
        controls_.emplace_back(c);
    applyLook();
}

void VirtualControls::remove(VirtualControl* c) {
    std::erase_if(controls_, [c](const Ref<VirtualControl>& r) { return !r || r.get() == c; });
}

void VirtualControls::dispatch() {
    Input& in = Input::get();
    // The last source is applied only after new activity, so an old key press does not decide the
    // look again each frame.
    if (in.sourceActivity() != seenActivity_) {
        seenActivity_ = in.sourceActivity();
        if (in.lastSource() == InputSource::Keyboard || in.lastSource() == InputSource::Gamepad)
            visible_ = false;
        else if (in.lastSource() == InputSource::VirtualControls)
            visible_ = true;
    }

    std::erase_if(controls_, [](const Ref<VirtualControl>& r) { return !r; });
    auto controls = controls_;  // a control's handler may enable or disable others

    // Held touches first, so a touch that ended frees its control before new ones are placed.
    for (Ref<VirtualControl>& ref : controls) {
        VirtualControl* c = ref.get();
        if (!c || !c->heldTouch()) continue;
        const Touch* t = in.findTouch(*c->heldTouch());
        if (!t || t->phase == Touch::Phase::Ended || in.owner(t->id) != c)
            c->end();
        else
            c->follow(*t);
    }
    for (const Touch& t : in.touches()) {
        if (t.phase != Touch::Phase::Began || in.owner(t.id)) continue;
        // Later controls are drawn over earlier ones: they are asked first.
        for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
            VirtualControl* c = it->get();
            // Asked here because a handler run earlier in this pass may have disabled a control
            // that is still in the copied list.
            if (!c || c->heldTouch() || !c->isActiveAndEnabled()) continue;
            std::optional<ScreenRect> area = c->hitRect();
            if (!area || !area->contains(t.position)) continue;
            in.claim(t.id, c);
            // A claim that did not take ends the search: the controls beneath are not offered this
            // touch.
            if (in.owner(t.id) != c) break;
            c->begin(t);
            break;
        }
    }
    applyLook();
}

void VirtualControls::applyLook() {
    for (Ref<VirtualControl>& ref : controls_)
        if (VirtualControl* c = ref.get())
            if (auto* g = c->get<UiGroup>()) g->alpha = visible_ ? c->opacity : 0.f;
}

}  // namespace eng

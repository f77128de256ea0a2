/*
 * Makes one pass per input frame that turns touches and navigation buttons into presses on
 * controls. collectTargets lists what can be hit, bottom first; dispatch starts new presses from
 * that list, advances those kept in held_, then passes the reachable controls to moveFocus. The
 * list is a snapshot, so it is built again for the focus step if a touch activated a control.
 * held_ and focused_ carry state from one frame to the next.
 */
#include "engine/ui/ui_input.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/input/input_names.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_focus.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"

namespace eng {
namespace {

// Holds raw pointers, so an entry is good just while its object lives; what is kept across frames
// goes through Ref instead.
struct Target {
    UiPressable* control = nullptr;  // null: an image that only blocks
    ScreenRect rect;
    const SceneObject* object = nullptr;
};

// Everything that can take a touch, bottom first.
std::vector<Target> collectTargets() {
    std::vector<UiCanvas*> canvases;
    for (UiCanvas* c : runtime().findComponents<UiCanvas>())
        if (c->enabled()) canvases.push_back(c);
    // The sort is stable, so canvases with equal sortingOrder keep the order findComponents gave
    // them.
    std::stable_sort(canvases.begin(), canvases.end(), [](const UiCanvas* a, const UiCanvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<Target> out;
    SceneObject* modal = nullptr;
    for (UiCanvas* canvas : canvases)
        canvas->forEachObject([&](SceneObject& o, const UiSpace& space) {
            // Each enabled modal group overwrites the one before, so the last one visited wins.
            if (UiGroup* g = o.get<UiGroup>(); g && g->enabled() && g->modal) modal = &o;
            // An enabled control is listed even when it is not interactable, so it still covers
            // what lies below. The return keeps an image on the same object from adding a second
            // entry.
            if (UiPressable* p = o.get<UiPressable>(); p && p->enabled()) {
                out.push_back({p, space.rect, &o});
                return;
            }
            if (UiImage* image = o.get<UiImage>();
                image && image->enabled() && image->blocksTouches)
                out.push_back({nullptr, space.rect, &o});
        });
    if (!modal) return out;
    // A dialog is up: everything else lies under a blocker as large as any layout.
    std::vector<Target> inside = {{nullptr, {-1e9f, -1e9f, 2e9f, 2e9f}}};
    for (const Target& t : out) {
        // The climb ends at the modal group or at null, so the group's own object counts as
        // inside.
        const SceneObject* o = t.object;
        while (o && o != modal) o = o->parent();
        if (o) inside.push_back(t);
    }
    return inside;
}

const Target* topmostAt(const std::vector<Target>& targets, Vec2 point) {
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if (it->rect.contains(point)) return &*it;
    return nullptr;
}

FocusTargets reachableIn(const std::vector<Target>& targets) {
    FocusTargets out;
    for (const Target& t : targets) {
        if (!t.control || !t.control->usable() || !t.control->focusable) continue;
        // Compares addresses, which works because t is a reference into the same vector. A blocker
        // or another control over the centre rules this one out even if its edges show.
        if (topmostAt(targets, t.rect.center()) != &t) continue;
        out.controls.push_back(t.control);
        out.rects.push_back(t.rect);
    }
    return out;
}

}  // namespace

FocusTargets focusTargets() {
    return reachableIn(collectTargets());
}

UiInput::UiInput() {
    Input::get().addFrameListener(this, [this] { dispatch(); });
}

UiInput::~UiInput() {
    // The listener captures this, so it must be removed before the object is gone.
    Input::get().removeFrameListener(this);
}

UiInput& UiInput::ensure() {
    return runtime().ensureSystem<UiInput>();
}

void UiInput::dispatch() {
    Input& input = Input::get();
    const std::vector<Target> targets = collectTargets();

    for (const Touch& t : input.touches()) {
        if (t.phase != Touch::Phase::Began) continue;
        // A player who taps has no use for the keyboard's focus.
        if (UiPressable* f = focused_.get()) f->setFocused(false);
        focused_ = Ref<UiPressable>();
        if (input.owner(t.id)) continue;
        const Target* hit = topmostAt(targets, t.position);
        if (!hit || !hit->control || !hit->control->usable() || hit->control->pressTouch())
            continue;
        input.claim(t.id, hit->control);
        // The owner is read back after the claim, and no press begins unless the control really
        // holds the touch.
        if (input.owner(t.id) != hit->control) continue;
        hit->control->beginPress(t.id);
        held_.emplace_back(hit->control);
    }

    // Copy: an activation may press or destroy other controls.
    bool activated = false;
    auto held = held_;
    held_.clear();
    for (Ref<UiPressable>& ref : held) {
        UiPressable* p = ref.get();
        if (!p || !p->pressTouch()) continue;
        const Touch* touch = input.findTouch(*p->pressTouch());
        auto target = std::find_if(targets.begin(), targets.end(),
                                   [p](const Target& t) { return t.control == p; });
        // A control that has left the targets, such as one now outside a modal group, ends its
        // press without a click even if the touch is lifted inside its old rect.
        if (!touch || target == targets.end() || !p->usable()) {
            p->endPress();
            continue;
        }
        const bool inside = target->rect.contains(touch->position);
        if (touch->phase == Touch::Phase::Ended) {
            // The press ends before the click, because activation may destroy the control; p is
            // not used after it.
            p->endPress();
            // click() stands on the left so that an earlier true cannot skip it.
            if (inside) activated = p->click() || activated;
            continue;
        }
        p->trackPress(inside);
        held_.push_back(ref);
    }

    // Only an activation can open or close panels; then what is reachable is looked at again.
    moveFocus(reachableIn(activated ? collectTargets() : targets));
}

void UiInput::moveFocus(const FocusTargets& reach) {
    Input& input = Input::get();
    const std::vector<UiPressable*>& reachable = reach.controls;
    const std::vector<ScreenRect>& rects = reach.rects;
    auto at = std::find(reachable.begin(), reachable.end(), focused_.get());
    if (at == reachable.end() && focused_.get()) {
        focused_.get()->setFocused(false);
        focused_ = Ref<UiPressable>();
    }
    std::optional<NavDirection> dir;
    // With several arrows pressed in one frame the last test wins, so Right beats Left, Down and
    // Up.
    if (input.pressed("NavUp")) dir = NavDirection::Up;
    if (input.pressed("NavDown")) dir = NavDirection::Down;
    if (input.pressed("NavLeft")) dir = NavDirection::Left;
    if (input.pressed("NavRight")) dir = NavDirection::Right;
    std::optional<size_t> next;
    if (dir && !focused_.get())
        next = focusStart(rects, {Screen::width() / 2.f, Screen::height() / 2.f});
    else if (dir)
        next = focusNeighbour(rects, size_t(at - reachable.begin()), *dir);
    if (next) {
        if (UiPressable* f = focused_.get()) f->setFocused(false);
        focused_ = Ref<UiPressable>(reachable[*next]);
        reachable[*next]->setFocused(true);
    }
    // An arrow in the same frame suppresses Submit, so the press cannot land on a control the
    // focus has only just reached.
    if (!dir && input.pressed(input_names::kSubmit) && focused_.get()) focused_.get()->click();
}

}  // namespace eng

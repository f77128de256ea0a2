#include "engine/ui/ui_input.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"

namespace eng {
namespace {

struct Target {
    UiPressable* control = nullptr;  // null: an image that only blocks
    ScreenRect rect;
};

// Everything that can take a touch, bottom first.
std::vector<Target> collectTargets() {
    std::vector<UiCanvas*> canvases;
    for (UiCanvas* c : runtime().findComponents<UiCanvas>())
        if (c->enabled()) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(), [](const UiCanvas* a, const UiCanvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<Target> out;
    for (UiCanvas* canvas : canvases)
        canvas->forEachObject([&](SceneObject& o, const UiSpace& space) {
            if (UiPressable* p = o.get<UiPressable>(); p && p->enabled()) {
                out.push_back({p, space.rect});
                return;
            }
            if (UiImage* image = o.get<UiImage>();
                image && image->enabled() && image->blocksTouches)
                out.push_back({nullptr, space.rect});
        });
    return out;
}

const Target* topmostAt(const std::vector<Target>& targets, Vec2 point) {
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if (it->rect.contains(point)) return &*it;
    return nullptr;
}

}  // namespace

UiInput::UiInput() {
    Input::get().addFrameListener(this, [this] { dispatch(); });
}

UiInput::~UiInput() {
    Input::get().removeFrameListener(this);
}

UiInput& UiInput::ensure() {
    if (UiInput* existing = runtime().system<UiInput>()) return *existing;
    return *runtime().ownSystem<UiInput>();
}

void UiInput::dispatch() {
    Input& input = Input::get();
    const std::vector<Target> targets = collectTargets();

    for (const Touch& t : input.touches()) {
        if (t.phase != Touch::Phase::Began || input.owner(t.id)) continue;
        const Target* hit = topmostAt(targets, t.position);
        if (!hit || !hit->control || !hit->control->usable() || hit->control->pressTouch())
            continue;
        input.claim(t.id, hit->control);
        if (input.owner(t.id) != hit->control) continue;
        hit->control->beginPress(t.id);
        held_.emplace_back(hit->control);
    }

    // Copy: an activation may press or destroy other controls.
    auto held = held_;
    held_.clear();
    for (Ref<UiPressable>& ref : held) {
        UiPressable* p = ref.get();
        if (!p || !p->pressTouch()) continue;
        const Touch* touch = input.findTouch(*p->pressTouch());
        auto target = std::find_if(targets.begin(), targets.end(),
                                   [p](const Target& t) { return t.control == p; });
        if (!touch || target == targets.end() || !p->usable()) {
            p->endPress();
            continue;
        }
        const bool inside = target->rect.contains(touch->position);
        if (touch->phase == Touch::Phase::Ended) {
            p->endPress();
            if (inside) p->click();
            continue;
        }
        p->trackPress(inside);
        held_.push_back(ref);
    }
}

}  // namespace eng

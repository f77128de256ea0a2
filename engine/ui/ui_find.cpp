/*
 * Finds interface objects by name in two ways. The find functions walk the tree depth first and
 * pass over destroyed objects with everything under them, though not hidden ones. clickByName
 * instead goes through the runtime's objects and accepts just a control that could be pressed now.
 */
#include "engine/ui/ui_find.h"

#include "engine/core/runtime.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_toggle.h"

namespace eng::ui {
namespace {

template <class T>
T* findIn(SceneObject& o, std::string_view name) {
    if (o.destroyed()) return nullptr;
    // A name match without the widget does not end the search: a plain "Play" object holding a
    // "Play" button still yields the button.
    if (o.name() == name)
        if (T* t = o.get<T>()) return t;
    for (size_t i = 0; i < o.childCount(); ++i)
        if (T* t = findIn<T>(o.childAt(i), name)) return t;
    return nullptr;
}

template <class T>
T* find(SceneObject* root, std::string_view name) {
    if (root) return findIn<T>(*root, name);
    if (!Runtime::exists()) return nullptr;
    for (auto& r : runtime().roots())
        if (T* t = findIn<T>(*r, name)) return t;
    return nullptr;
}

}  // namespace

UiText* findText(SceneObject* root, std::string_view name) {
    return find<UiText>(root, name);
}
UiButton* findButton(SceneObject* root, std::string_view name) {
    return find<UiButton>(root, name);
}
UiToggle* findToggle(SceneObject* root, std::string_view name) {
    return find<UiToggle>(root, name);
}

bool clickByName(std::string_view name) {
    if (!Runtime::exists()) return false;
    UiPressable* chosen = nullptr;
    runtime().forEachObject([&](SceneObject& o) {
        if (chosen || o.name() != name) return;
        UiPressable* p = o.get<UiPressable>();
        const UiCanvas* canvas = o.getInParent<UiCanvas>();
        if (p && p->usable() && canvas && canvas->enabled()) chosen = p;
    });
    // The click waits until the walk is over, so whatever activate() does to the scene cannot
    // disturb the iteration.
    return chosen && chosen->click();
}

}  // namespace eng::ui

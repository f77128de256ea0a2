#include "engine/ui/ui_button.h"

#include "engine/ui/ui_actions.h"

namespace eng {

void UiButton::activate() {
    if (!onClick.empty()) UiActions::invoke(onClick);
    // A copy: a listener may add or clear listeners.
    auto listeners = listeners_;
    for (auto& fn : listeners) fn();
}

}  // namespace eng

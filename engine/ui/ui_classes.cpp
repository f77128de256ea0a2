/*
 * Hands each of the interface component types listed here to registerComponent in one call.
 * UiPressable is among them although its activate() is pure virtual. A type added to the interface
 * needs its own line here to be registered with these.
 */
#include "engine/ui/ui_classes.h"

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_pressable.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_toggle.h"
#include "engine/ui/ui_world_anchor.h"

namespace eng {

void registerUiClasses() {
    registerComponent<UiButton>();
    registerComponent<UiCanvas>();
    registerComponent<UiGroup>();
    registerComponent<UiImage>();
    registerComponent<UiPressable>();
    registerComponent<UiRect>();
    registerComponent<UiText>();
    registerComponent<UiToggle>();
    registerComponent<UiWorldAnchor>();
}

}  // namespace eng

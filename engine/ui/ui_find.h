#pragma once
// Finding interface widgets by object name, as game code and the simulator do.

#include <string_view>

#include "engine/core/scene_object.h"

namespace eng {
class UiText;
class UiButton;
class UiToggle;
}  // namespace eng

namespace eng::ui {

// The first object named `name` with the widget, at or under `root` depth first, hidden
// objects included (panels start hidden); a null root searches the whole scene.
UiText* findText(SceneObject* root, std::string_view name);
UiButton* findButton(SceneObject* root, std::string_view name);
UiToggle* findToggle(SceneObject* root, std::string_view name);

// What the simulator's `click NAME` does: the first active, interactable button or toggle
// named `name` under an enabled canvas does what a tap on it does. False when there is none.
bool clickByName(std::string_view name);

}  // namespace eng::ui

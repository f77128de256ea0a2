/*
 * Binds two named actions at start so that content buttons can open the level map or the game
 * through the shared fade.
 */
#include "game/menus/MyButton.h"

#include "engine/ui/ui_actions.h"
#include "game/menus/MenuScenes.h"

void MyButton::onStart() {
    eng::UiActions::bind(
        "MyButton.GoMapSelect", [this] { GoMapSelect(); }, this);
    eng::UiActions::bind(
        "MyButton.GoGamePlay", [this] { GoGamePlay(); }, this);
}

void MyButton::GoMapSelect() {
    menu_scenes::fadeTo(menu_scenes::kMapSelect);
}

void MyButton::GoGamePlay() {
    menu_scenes::fadeTo(menu_scenes::kGamePlay);
}

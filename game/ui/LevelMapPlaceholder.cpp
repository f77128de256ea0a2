/*
 * Builds the level map from its recipe and starts a level from its one button, which reaches
 * ButtonPlay() through the action name bound in onStart().
 */
#include "game/ui/LevelMapPlaceholder.h"

#include "engine/levels/recipe.h"
#include "engine/ui/ui_actions.h"
#include "game/ui/InGameLinks.h"

void LevelMapPlaceholder::onStart() {
    eng::UiActions::bind(
        "LevelMapPlaceholder.ButtonPlay", [this] { ButtonPlay(); }, this);
}

void LevelMapPlaceholder::ButtonPlay() {
    // Set before the fade, so the play scene finds the chosen level when it loads.
    ingame_links::setCurrentLevel(m_level);
    ingame_links::fadeToScene("GamePlay");
}

bool buildLevelMapScene(eng::Runtime& rt) {
    eng::SceneObject* proto = eng::Recipes::prototype(LevelMapPlaceholder::kRecipe);
    if (!proto) return false;
    rt.instantiate(*proto);
    return true;
}

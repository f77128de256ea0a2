/*
 * Prepares one level button when it starts and launches its level on a click. The locked state is
 * worked out once in onStart and ClickButton relies on it, so progress made later shows only after
 * another start. The chosen level and its label reach the game scene through LevelManager's static
 * members.
 */
#include "game/menus/ButtonMap.h"

#include "engine/ui/ui_button.h"
#include "game/camera/CameraPanAndZoom.h"
#include "game/level/LevelManager.h"
#include "game/menus/MenuScenes.h"
#include "game/progress/score_control.h"

std::string ButtonMap::GetTextLevel(int level) {
    // Four levels make a world: level 7 gives 6 / 4 + 1 = 2 and 6 % 4 + 1 = 3, so "2-3".
    const int world = (level - 1) / 4 + 1;
    const int n = (level - 1) % 4 + 1;
    return std::to_string(world) + "-" + std::to_string(n);
}

void ButtonMap::onStart() {
    eng::UiText* label = m_text.get();
    if (label) label->text = GetTextLevel(Index);
    eng::UiButton* button = get<eng::UiButton>();
    const int newest = ScoreControl::values().m_UnblockLevel.Get();
    // A level whose map is not in the content yet looks and acts locked.
    unlocked_ = Index <= newest && menu_scenes::levelExists(Index);
    if (eng::SceneObject* marker = m_newImage.get())
        marker->setActive(unlocked_ && Index == newest);
    if (eng::SceneObject* lock = m_lockImage.get()) lock->setActive(!unlocked_);
    if (button) {
        button->interactable = unlocked_;
        button->clearClickListeners();
        button->addClickListener([this] { ClickButton(); });
    }
    if (!unlocked_ && label) label->text.clear();
}

void ButtonMap::ClickButton() {
    if (!unlocked_) return;
    if (CameraPanAndZoom* camera = CameraPanAndZoom::instance.get(); camera && camera->isMove)
        return;
    // Set before the fade is requested, so the level is already chosen when the scene loads.
    LevelManager::m_level = Index;
    if (eng::UiText* label = m_text.get()) LevelManager::m_levelText = label->text;
    menu_scenes::fadeTo(menu_scenes::kGamePlay);
}

#include "game/level/FadingInGame.h"

#include "engine/core/log.h"
#include "game/level/Door.h"
#include "game/level/LevelCamera.h"
#include "game/level/LevelPanels.h"
#include "game/level/MyGameManager.h"
#include "game/roles/GameNames.h"

namespace {
// The level ended during the transition (a death, a time-out, the goal): its panel is on its
// way, so the transition leaves the panels and the hero alone.
bool levelOver() {
    MyGameManager* referee = MyGameManager::instance.get();
    return referee && referee->m_isGameFinish;
}
}  // namespace

void FadingInGame::onStart() {
    instance = this;
}

void FadingInGame::ChangeToblack() {
    if (LevelPanels* panels = LevelPanels::find()) panels->setActivePanel(nullptr);
    eng::log("rrr");
    fadeOverlay(1.f, kToBlackSeconds, &FadingInGame::ChangeFromblack);
}

void FadingInGame::ChangeFromblack() {
    if (!levelOver()) moveHeroToDoorExit();
    fadeOverlay(0.f, kFromBlackSeconds, &FadingInGame::FadingCompleted);
}

void FadingInGame::FadingCompleted() {
    if (levelOver()) return;
    if (LevelPanels* panels = LevelPanels::find()) panels->setActivePanel(panels->playPanel());
}

void FadingInGame::moveHeroToDoorExit() {
    Door* door = Door::instance.get();
    eng::SceneObject* exit = door ? door->m_newPos.get() : nullptr;
    eng::SceneObject* hero = eng::runtime().findWithTag(game_names::kHeroTag);
    if (!exit || !hero) {
        eng::log(std::string("FadingInGame: ") + (exit ? "no hero" : "no door exit") +
                 " to move; the hero stays where it is");
        return;
    }
    hero->setPosition(exit->position2());
    if (LevelCamera* camera = LevelCamera::find()) camera->SetRCorrectPosWithPlayer();
}

void FadingInGame::fadeOverlay(float alpha, float seconds, void (FadingInGame::*then)()) {
    // A door entered again mid-transition starts it over from where the overlay stands.
    fade_.kill();
    eng::UiImage* overlay = a.get();
    if (!overlay) {
        (this->*then)();
        return;
    }
    eng::Ref<FadingInGame> self(this);
    fade_ =
        eng::Tween::color(*overlay, eng::Color{0, 0, 0, alpha}, seconds).onComplete([self, then] {
            if (FadingInGame* f = self.get()) (f->*then)();
        });
}

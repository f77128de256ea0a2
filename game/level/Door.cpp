#include "game/level/Door.h"

#include "engine/physics/collider.h"
#include "game/level/FadingInGame.h"
#include "game/level/MyGameManager.h"
#include "game/roles/HeroView.h"
#include "game/sound/SoundEngine.h"

void Door::onStart() {
    instance = this;
}

void Door::onTriggerEnter(eng::Collider& other) {
    if (!HeroView::on(other.object())) return;
    // Over a finished level the fade would take the win or game-over panel away.
    if (MyGameManager* referee = MyGameManager::instance.get(); referee && referee->m_isGameFinish)
        return;
    // The hero goes through the door it walked into. (Only the door that started last would
    // send every door of a level with a door and a way back to the same exit.)
    instance = this;
    if (SoundEngine* sound = SoundEngine::getInstance()) sound->PlayOneShot(m_TranPortClip);
    if (FadingInGame* fading = FadingInGame::instance.get()) {
        fading->ChangeToblack();
    } else {
        // A level without the fade overlay still lets the hero through, at once.
        eng::log("Door: no fade overlay in this level; the hero goes through at once");
        FadingInGame::moveHeroToDoorExit();
    }
}

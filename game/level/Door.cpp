#include "game/level/Door.h"

#include "engine/physics/collider.h"
#include "game/level/FadingInGame.h"
#include "game/level/LevelLinks.h"
#include "game/sound/SoundEngine.h"

void Door::onStart() { instance = this; }

void Door::onTriggerEnter(eng::Collider& other) {
    if (!level_links::isHero(other.object())) return;
    if (SoundEngine* sound = SoundEngine::getInstance()) sound->PlayOneShot(m_TranPortClip);
    if (FadingInGame* fading = FadingInGame::instance) {
        fading->ChangeToblack();
    } else {
        // A level without the fade overlay still lets the hero through, at once.
        eng::log("Door: no fade overlay in this level; the hero goes through at once");
        FadingInGame::moveHeroToDoorExit();
    }
}

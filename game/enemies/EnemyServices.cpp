#include "game/enemies/EnemyServices.h"

#include "engine/animator/animator.h"
#include "engine/render/particle_effect.h"
#include "engine/render/sprite.h"
#include "game/sound/SoundEngine.h"

namespace enemy_services {

namespace {
SoundPlayer& soundPlayer() {
    static SoundPlayer player;
    return player;
}
}  // namespace

eng::SpriteAnimator* animatorOf(eng::SceneObject& object) {
    return object.get<eng::SpriteAnimator>();
}

eng::Sprite* spriteOf(eng::SceneObject& object) {
    return object.getInChildren<eng::Sprite>(/*includeInactive=*/true);
}

void setAnimatorBool(eng::SpriteAnimator* animator, const std::string& name, bool value) {
    if (animator) animator->setBool(name, value);
}

bool isDrawnByCamera(const eng::Sprite* sprite) {
    return sprite && sprite->isVisible();
}

void setSortingOrder(eng::Sprite* sprite, int order) {
    if (sprite) sprite->sortingOrder = order;
}

void setDustPlaying(eng::ParticleEffect* dust, bool playing) {
    if (!dust) return;
    // Restarting a trail that already runs would cut its rhythm; only edges matter.
    if (playing && !dust->isPlaying()) dust->play();
    if (!playing && dust->isPlaying()) dust->stop();
}

std::optional<bool> heroDrawnMirrored() {
    return std::nullopt;
}

float frameTime() {
    return eng::gameClock().frameDt();
}
double gameTime() {
    return eng::gameClock().time();
}

void setSoundPlayer(SoundPlayer player) {
    soundPlayer() = std::move(player);
}

void playOneShot(const std::string& clipField) {
    if (soundPlayer()) return soundPlayer()(clipField);
    // The clips enemies, items and boxes play.
    static const std::pair<const char*, eng::SoundClip SoundEngine::*> clips[] = {
        {kSoundJumpHeadEnemy, &SoundEngine::_soundJumpHeadEnemy},
        {kSoundEnemyGetDameFromStarEffect, &SoundEngine::_soundEnemygetDameFromStarEffect},
        {"_soundAddCoin", &SoundEngine::_soundAddCoin},
        {"_soundAddMushRoom", &SoundEngine::_soundAddMushRoom},
        {"_soundAddGun", &SoundEngine::_soundAddGun},
        {"_soundAddStar", &SoundEngine::_soundAddStar},
        {"_soundBrickBreak", &SoundEngine::_soundBrickBreak},
        {"_soundBrickStone", &SoundEngine::_soundBrickStone},
    };
    SoundEngine* service = SoundEngine::getInstance();
    if (!service) return;
    for (const auto& [name, member] : clips)
        if (clipField == name) return service->PlayOneShot(service->*member);
    eng::log("enemy sound: no clip field '" + clipField + "'");
}

}  // namespace enemy_services

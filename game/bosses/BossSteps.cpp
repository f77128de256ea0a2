#include "game/bosses/BossSteps.h"

#include "engine/physics/body.h"
#include "game/enemies/EnemyServices.h"
#include "game/level/LevelPanels.h"
#include "game/level/MyGameManager.h"
#include "game/roles/GameNames.h"
#include "game/roles/HeroView.h"
#include "game/sound/SoundEngine.h"

namespace boss_steps {

std::optional<eng::Vec2> heroPosition() {
    if (HeroView* hero = HeroView::current()) return hero->heroPosition();
    if (eng::SceneObject* tagged = eng::runtime().findWithTag(game_names::kHeroTag))
        return tagged->position2();
    return std::nullopt;
}

void glideToward(eng::SceneObject& object, eng::Vec2 target, float maxStep) {
    const eng::Vec2 at = object.position2();
    const eng::Vec2 d = target - at;
    const float length = d.length();
    const eng::Vec2 next =
        (length <= maxStep || length == 0) ? target : at + d * (maxStep / length);
    object.setPosition(eng::Vec3(next, 0));
}

void finishLevel() {
    // The boss is beaten: the level is won from here on, though its panel waits, so nothing
    // in between can lose it and the hero keeps his steering.
    if (MyGameManager* referee = MyGameManager::instance.get()) {
        referee->m_isGameFinish = true;
        referee->m_isGameWon = true;
    }
}

void winLevel() {
    if (LevelPanels* panels = LevelPanels::find())
        panels->setActivePanel(panels->winPanel(), kWinPanelReveal);
    if (MyGameManager* referee = MyGameManager::instance.get()) referee->WinGame();
    playClip(GameClip::Win);
}

}  // namespace boss_steps

void BossHopBehaviour::onStateEnter(eng::SpriteAnimator&) {
    sinceHop_ = 0;
    hop();
}

void BossHopBehaviour::onStateUpdate(eng::SpriteAnimator&) {
    if (every <= 0) return;
    sinceHop_ += enemy_services::frameTime();
    if (sinceHop_ >= every) {
        sinceHop_ = 0;
        hop();
    }
}

void BossHopBehaviour::hop() {
    auto* body = get<eng::PhysicsBody>();
    // Standing still vertically: on the ground (or at the top of an arc, which is rare enough).
    constexpr float kStill = 0.05f;
    if (body && std::abs(body->velocity().y) < kStill)
        body->setVelocity({body->velocity().x, upSpeed});
}

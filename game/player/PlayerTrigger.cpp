#include "game/player/PlayerTrigger.h"

#include <algorithm>

#include "engine/physics/queries.h"
#include "game/enemies/Entity.h"
#include "game/player/HeroServices.h"
#include "game/player/PlayerEffect.h"
#include "game/roles/GameNames.h"
#include "game/roles/HurtsHeroOnTouch.h"

namespace {

bool onLayer(const eng::SceneObject& o, const char* name) {
    int layer = eng::Layers::index(name);
    return layer >= 0 && o.layer() == layer;
}

// The first thing on the object whose touch hurts the hero now.
HurtsHeroOnTouch* harmfulOn(const eng::SceneObject& o) {
    for (HurtsHeroOnTouch* h : o.getAll<HurtsHeroOnTouch>())
        if (h->harmsHeroNow()) return h;
    return nullptr;
}

}  // namespace

void PlayerTrigger::onStart() {
    // A trigger placed on the hero without its reference still belongs to that hero.
    if (!player) player = object().getInParent<PlayerMovement>();
}

bool PlayerTrigger::heroSafe() const {
    return !player || player->isHurtSplash || player->isDie;
}

void PlayerTrigger::hurtHero() {
    player->callbackHurt();
    player->callBackFlashSprite();
}

eng::Vec2 PlayerTrigger::feetBoxSize() const {
    // As wide as the hero's touch area at least: whatever that touches below the feet is
    // under the hero, so landing on the visible top of an enemy is always a stomp.
    eng::Vec2 size = kFeetBoxSize;
    if (auto* area = get<eng::BoxCollision>(); area && area->isTrigger)
        size.x = std::max(size.x, area->bounds().size().x);
    return size;
}

void PlayerTrigger::onTriggerEnter(eng::Collider& other) {
    if (hero_services::levelFinished()) return;
    if (!player) return;
    ColliTriggerOldEnemy(other);
    ColliTriggerNewEnemy(other);
}

void PlayerTrigger::ColliTriggerOldEnemy(eng::Collider& other) {
    if (heroSafe()) return;
    const eng::SceneObject& o = other.object();
    if (!onLayer(o, game_names::kEnemyLayer)) return;
    if (HurtsHeroOnTouch* hazard = harmfulOn(o)) {
        hurtHero();
        hazard->afterHurtingHero();
    }
}

void PlayerTrigger::ColliTriggerNewEnemy(eng::Collider& other) {
    // 1. Everything is gathered before any decision.
    eng::SceneObject& o = other.object();
    Entity* entity = o.get<Entity>();
    const float heroX = object().position().x;
    const float otherX = o.position().x;
    PlayerEffect* effect = PlayerEffect::instance.get();
    const bool star = effect && effect->m_TimeCountStar > 0;
    const eng::Vec2 feet =
        player->feetPos ? player->feetPos->position2() : player->object().position2();
    const std::vector<eng::Collider*> underFeet = eng::Physics::overlapBoxAll(
        {feet.x, feet.y - kFeetBoxDrop}, feetBoxSize(), kFeetBoxAngle, whatIsEnemy);
    const bool isCollitionTop =
        std::find(underFeet.begin(), underFeet.end(), &other) != underFeet.end();

    // 2. Entity enemies answer for themselves. The rule for a flashing (invulnerable) hero:
    //    it still stomps, since landing on an enemy is the player's own doing, and the bounce
    //    carries it clear of the enemy; only the hit it would take is skipped below.
    if (entity && !player->isDie) {
        const int result = entity->getAndSetAttack(1, isCollitionTop, heroX > otherX, star);
        if (result >= 1) {
            if (!player->isHurtSplash) hurtHero();
        } else if (result < 0 && isCollitionTop && !star) {
            player->AutoJumpWhenAttackEnemy();
        }
        return;
    }
    // 3. The hazards on the enemy layer hurt in step 1 (ColliTriggerOldEnemy); traps hurt here.
    if (heroSafe()) return;
    if (onLayer(o, game_names::kTrapLayer)) hurtHero();
}

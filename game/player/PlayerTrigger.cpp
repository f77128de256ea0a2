#include "game/player/PlayerTrigger.h"

#include <algorithm>

#include "engine/physics/queries.h"
#include "game/enemies/Entity.h"
#include "game/player/HeroServices.h"
#include "game/player/PlayerEffect.h"

namespace {

bool onLayer(const eng::SceneObject& o, const char* name) {
    int layer = eng::Layers::index(name);
    return layer >= 0 && o.layer() == layer;
}

// A component of that class on the object, live (its isDie false) when asked so.
bool carries(const eng::SceneObject& o, const char* className, bool mustBeAlive = false) {
    eng::Component* c = hero_services::componentNamed(o, className);
    return c && (!mustBeAlive || !hero_services::isDead(*c));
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

void PlayerTrigger::onTriggerEnter(eng::Collider& other) {
    if (hero_services::levelFinished()) return;
    if (!player) return;
    ColliTriggerOldEnemy(other);
    ColliTriggerNewEnemy(other);
}

void PlayerTrigger::ColliTriggerOldEnemy(eng::Collider& other) {
    if (heroSafe()) return;
    const eng::SceneObject& o = other.object();
    if (!onLayer(o, "Enemy")) return;
    if (carries(o, "BulletEnemy") || carries(o, "EnemyBoss", true) || carries(o, "Boss", true) ||
        carries(o, "HammerEnemy") || carries(o, "EnemyFire") || carries(o, "EnemyFireJump"))
        hurtHero();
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
        {feet.x, feet.y - kFeetBoxDrop}, kFeetBoxSize, kFeetBoxAngle, whatIsEnemy);
    const bool isCollitionTop =
        std::find(underFeet.begin(), underFeet.end(), &other) != underFeet.end();

    // 2. Entity enemies answer for themselves.
    if (entity && !player->isDie) {
        const int result = entity->getAndSetAttack(1, isCollitionTop, heroX > otherX, star);
        if (result >= 1) {
            if (!player->isHurtSplash) hurtHero();
        } else if (result < 0 && isCollitionTop && !star) {
            player->AutoJumpWhenAttackEnemy();
        }
        return;
    }
    // 3. Everything else, by kind and layer.
    if (heroSafe()) return;
    if (onLayer(o, "Enemy")) {
        if (eng::Component* shot = hero_services::componentNamed(o, "BulletEnemyCommond");
            shot && !hero_services::isDead(*shot)) {
            hurtHero();
            hero_services::callOperation(*shot, "AfterFinishCollition");
        } else if (carries(o, "EnemyBoss", true) || carries(o, "HammerEnemy") ||
                   carries(o, "EnemyFire") || carries(o, "EnemyFireJump")) {
            hurtHero();
        }
        return;
    }
    if (onLayer(o, "Trap")) hurtHero();
}

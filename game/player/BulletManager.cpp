/*
 * Fires the hero's gun: a call that passes the tests copies the bullet prototype, takes one shot
 * from PlayerEffect and launches the copy.
 */
#include "game/player/BulletManager.h"

#include "game/player/HeroServices.h"
#include "game/player/PlayerEffect.h"
#include "game/player/SimpleBullet.h"

void BulletManager::onStart() {
    instance = this;
}

void BulletManager::Fire() {
    // 1.
    const double now = eng::gameClock().time();
    // Refused calls return before coolDown is written, so they don't prolong the wait.
    if (now < coolDown) return;
    if (!bulletPrefab) return;
    PlayerEffect* effect = PlayerEffect::instance.get();
    if (!effect || effect->m_CountGun <= 0) return;  // no shot left to fire
    // 2. A copy at the gun, unrotated.
    eng::SceneObject* shot = eng::runtime().instantiate(*bulletPrefab.object, object().position2());
    shot->setRotation(0);
    // 3.
    effect->m_CountGun -= 1;
    hero_services::showGun(effect->m_CountGun);
    // 4.
    if (SimpleBullet* b = shot->get<SimpleBullet>()) b->Fire();
    // 5.
    coolDown = now + attackSpeed;
}

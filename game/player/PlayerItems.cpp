// The hero's items and gun: both only pass the request on to the power-up state and the gun.

#include "game/player/BulletManager.h"
#include "game/player/HeroServices.h"
#include "game/player/PlayerEffect.h"
#include "game/player/PlayerMovement.h"

void PlayerMovement::getItem(int ItemType) {
    if (PlayerEffect* e = PlayerEffect::instance.get()) e->getItem(ItemType);
}

void PlayerMovement::OnClickAttackByGun() {
    // With no shots there is no gun to fire: keyboard and gamepad reach here even while the
    // attack button is hidden.
    PlayerEffect* effect = PlayerEffect::instance.get();
    if (!effect || effect->m_CountGun <= 0) return;
    // The fire sound plays whether or not a shot left (the cool-down may hold it back).
    if (BulletManager* gun = BulletManager::instance.get()) gun->Fire();
    hero_services::playOneShot(hero_services::Clip::Fire);
}

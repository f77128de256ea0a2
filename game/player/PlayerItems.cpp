// The hero's items and gun: both only pass the request on to the power-up state and the gun.

#include "game/player/BulletManager.h"
#include "game/player/PlayerEffect.h"
#include "game/player/PlayerMovement.h"
#include "game/sound/GameClips.h"

void PlayerMovement::getItem(ITEM_TYPE ItemType) {
    if (PlayerEffect* e = PlayerEffect::instance.get()) e->getItem(ItemType);
}

bool PlayerMovement::starPowerRuns() const {
    PlayerEffect* e = PlayerEffect::instance.get();
    return e && e->starPowerRuns();
}

int PlayerMovement::shotsLeft() const {
    PlayerEffect* e = PlayerEffect::instance.get();
    return e ? e->m_CountGun : 0;
}

void PlayerMovement::OnClickAttackByGun() {
    // With no shots there is no gun to fire: keyboard and gamepad reach here even while the
    // attack button is hidden.
    PlayerEffect* effect = PlayerEffect::instance.get();
    if (!effect || effect->m_CountGun <= 0) return;
    // The fire sound plays whether or not a shot left (the cool-down may hold it back).
    if (BulletManager* gun = BulletManager::instance.get()) gun->Fire();
    playClip(GameClip::Fire);
}

/*
 * Supplies hooks that look the hero up at each call, so they follow a change of level; with no
 * hero, revival does nothing and the shot count is 0.
 */
#include "game/ui/hero_link/hero_link.h"

#include "game/ads/AdsService.h"
#include "game/player/PlayerEffect.h"
#include "game/player/PlayerMovement.h"
#include "game/ui/InGameLinks.h"

namespace hero_link {

namespace {

void reviveHero() {
    if (PlayerMovement* hero = PlayerMovement::instance.get()) hero->Revise();
}

int heroShots() {
    PlayerEffect* effect = PlayerEffect::instance.get();
    return effect ? effect->m_CountGun : 0;
}

}  // namespace

void install() {
    ingame_links::setHeroHooks(reviveHero, heroShots);
    AdsService::reviveHero = reviveHero;
}

}  // namespace hero_link

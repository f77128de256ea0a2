/*
 * Holds the hero's power-ups and applies the items he takes. getItem changes the state at once and
 * onFrame runs the star timer down. Other classes reach the rest through instance: PlayerMovement
 * clears the big flag when he is hurt, and BulletManager takes shots away.
 */
#include "game/player/PlayerEffect.h"

#include <algorithm>

#include "game/player/HeroServices.h"
#include "game/player/PlayerMovement.h"
#include "game/progress/score_control.h"

void PlayerEffect::onStart() {
    instance = this;
    m_isHaveBigEffect = false;
    m_TimeCountStar = 0;
    m_CountGun = 0;
    m_MaxGun = 10;
    if (m_Starparticle) m_Starparticle->setPlaying(false);
}

void PlayerEffect::onFrame() {
    if (m_TimeCountStar <= 0) return;
    m_TimeCountStar -= eng::gameClock().frameDt();
    if (m_TimeCountStar <= 0 && m_Starparticle) m_Starparticle->setPlaying(false);
}

void PlayerEffect::getItem(ITEM_TYPE ItemType) {
    switch (ItemType) {
        case kCoin: {
            SuperInt& coins = ScoreControl::values().m_Coin;
            coins.Plus(1);
            hero_services::showCoins(coins.Get());
            break;
        }
        case kMushroom:
            if (m_isHaveBigEffect) break;
            if (PlayerMovement* hero =
                    get<PlayerMovement>() ? get<PlayerMovement>() : PlayerMovement::instance.get())
                hero->tweenSize(kBigScale);
            m_isHaveBigEffect = true;
            break;
        case kGun:
            // With 9 shots left, 9 + 3 is cut to the cap of 10.
            m_CountGun = std::min(m_CountGun + kShotsPerGun, m_MaxGun);
            hero_services::showGun(m_CountGun);
            break;
        case kStar:
            // Set, not added: a second star restarts the 6 seconds.
            m_TimeCountStar = kStarSeconds;
            if (m_Starparticle) m_Starparticle->setPlaying(true);
            break;
        // Returning here skips the burst below, which a second mushroom still gets.
        default:
            return;
    }
    if (m_GetItemparticle) m_GetItemparticle->play();
}

/*
 * Checks that booting the game installs the revive callback, and that the hero links work both
 * before a hero exists and after.
 */
#include "game/ui/hero_link/hero_link.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "game/ads/AdsService.h"
#include "game/app/game_boot.h"
#include "game/player/PlayerEffect.h"
#include "game/ui/InGameLinks.h"

namespace {

TEST(HeroLink, InstalledWhenTheGameBoots) {
    eng::Log::setEcho(false);
    eng::Runtime rt;
    game::BootOptions boot;
    boot.prefsPath = ":memory:";
    game::bootGame(rt, boot);
    // Fatal on failure, because the next line calls it.
    ASSERT_TRUE(AdsService::reviveHero);
    AdsService::reviveHero();  // no hero: nothing happens
    ingame_links::reviveHero();
    EXPECT_EQ(ingame_links::heroGunCount(), 0);

    auto* effect = rt.create("Hero")->add<PlayerEffect>();
    rt.frame(1.f / 60);
    ASSERT_EQ(PlayerEffect::instance.get(), effect);
    // The count is read from the live PlayerEffect, so 0 becomes 7.
    effect->m_CountGun = 7;
    EXPECT_EQ(ingame_links::heroGunCount(), 7);
}

}  // namespace

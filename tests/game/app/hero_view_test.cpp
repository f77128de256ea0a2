/*
 * Follows HeroView::current() through a hero's life: null before there is one, the PlayerMovement
 * after a frame, null again a frame after its object is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "game/player/PlayerEffect.h"
#include "game/player/PlayerMovement.h"
#include "game/roles/HeroView.h"

namespace {

TEST(HeroView, IsTheRunningHeroAndNoneWithoutOne) {
    EXPECT_EQ(HeroView::current(), nullptr);

    eng::Runtime rt;
    eng::SceneObject* heroObject = rt.create("Hero");
    auto* hero = heroObject->add<PlayerMovement>();
    auto* effect = heroObject->add<PlayerEffect>();
    rt.frame(1.f / 60);
    ASSERT_EQ(HeroView::current(), hero);
    ASSERT_EQ(PlayerEffect::instance.get(), effect);
    // Set on PlayerEffect but read through the hero, which shows that shotsLeft() takes its number
    // from there.
    effect->m_CountGun = 7;
    EXPECT_EQ(HeroView::current()->shotsLeft(), 7);

    rt.destroy(heroObject);
    rt.frame(1.f / 60);
    EXPECT_EQ(HeroView::current(), nullptr) << "a hero that ends reads as none";
}

}  // namespace

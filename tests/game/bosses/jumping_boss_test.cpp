// The jumping boss on its own recipe and graph: the second stage from health 5, the death and
// the win 3 s after the last hit, the 50/50 opening, the slide toward the hero's current x.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "engine/physics/body.h"
#include "game/bosses/Boss.h"
#include "tests/game/bosses/boss_fixture.h"

using namespace boss_test;
using eng::Vec2;

namespace {

struct JumpingBossTest : BossArena {
    Boss* jumper(float x) {
        Boss* b = boss("Boss", x, "Boss")->get<Boss>();
        b->healthBar = bar;
        return b;
    }
    static eng::SpriteAnimator& animOf(Boss& b) { return *b.get<eng::SpriteAnimator>(); }
    static bool inStageTwo(Boss& b) {
        const std::string& s = animOf(b).currentState();
        return s == "idleTwo" || s == "jumpTwo";
    }
};

TEST_F(JumpingBossTest, TheFifthHitBringsTheSecondStageAndTheTenthTheWin) {
    Boss* b = jumper(4);
    seconds(0.5);
    for (int i = 0; i < 4; ++i) b->takeGunHit();
    seconds(6);
    EXPECT_FALSE(inStageTwo(*b));
    b->takeGunHit();  // health 5
    EXPECT_NEAR(fill(), 0.5f, 1e-5f);
    seconds(6);  // the next idle or jump is a second-stage one
    EXPECT_TRUE(inStageTwo(*b)) << animOf(*b).currentState();

    for (int i = 0; i < 5; ++i) b->takeGunHit();
    EXPECT_TRUE(b->isDie);
    EXPECT_TRUE(referee->m_isGameFinish);
    rt.run(1, kDt);
    EXPECT_EQ(animOf(*b).currentState(), "death");
    b->takeGunHit();
    EXPECT_EQ(b->heath, 0);
    seconds(2.9);
    EXPECT_FALSE(referee->isLost()) << "won from the killing shot on";
    EXPECT_EQ(timesPlayed("_soundWin"), 0);
    seconds(0.2);
    EXPECT_TRUE(referee->m_isGameWon);
    EXPECT_EQ(timesPlayed("_soundWin"), 1);
    // It stays where it fell, and its touch no longer hurts.
    seconds(5);
    EXPECT_FALSE(b->object().destroyed());
    EXPECT_FALSE(b->harmsHeroNow());
}

TEST_F(JumpingBossTest, ShotsWhileTheDeathStateIsCurrentAreIgnored) {
    Boss* b = jumper(4);
    rt.run(1, kDt);
    animOf(*b).play("death");
    rt.run(1, kDt);
    ASSERT_TRUE(b->isDie);
    b->takeGunHit();
    EXPECT_EQ(b->heath, 10);
    EXPECT_FALSE(referee->m_isGameFinish);
}

TEST_F(JumpingBossTest, TheFightOpensWithAJumpOrAPauseAtEvenOdds) {
    int jumps = 0;
    constexpr int kTries = 200;
    for (int i = 0; i < kTries; ++i) {
        Boss* b = jumper(4);
        rt.run(1, kDt);
        jumps += animOf(*b).currentState() == "jump";
        EXPECT_TRUE(animOf(*b).currentState() == "jump" || animOf(*b).currentState() == "idle");
        rt.destroy(&b->object());
    }
    // Within four standard deviations of an even split.
    EXPECT_NEAR(jumps, kTries / 2, 4 * std::sqrt(kTries / 4.0));
}

TEST_F(JumpingBossTest, AJumpSlidesTowardTheHerosCurrentXAndLeavesTheHeightAlone) {
    Boss* b = jumper(4);
    b->get<eng::PhysicsBody>()->setGravityScale(0);
    rt.run(1, kDt);
    animOf(*b).play("jump");
    rt.run(1, kDt);
    auto* slide = animOf(*b).getBehaviour<BossJumpBattleJumpBehavior>();
    ASSERT_NE(slide, nullptr);
    b->get<eng::PhysicsBody>()->setVelocity({0, 0});  // no hop: the slide alone
    const float y = b->object().position().y;
    float x = b->object().position().x;
    rt.run(10, kDt);
    EXPECT_NEAR(b->object().position().x, x - slide->speed * 10 * kDt, 0.02f);  // hero at -5
    // The hero moves behind it: it follows where the hero is now.
    hero->object().setPosition(Vec2{12, 5});
    x = b->object().position().x;
    rt.run(10, kDt);
    EXPECT_NEAR(b->object().position().x, x + slide->speed * 10 * kDt, 0.02f);
    EXPECT_NEAR(b->object().position().y, y, 1e-4f);
    // Never past the hero.
    hero->object().setPosition(Vec2{b->object().position().x + 0.01f, 5});
    rt.run(2, kDt);
    EXPECT_NEAR(b->object().position().x, hero->object().position().x, 1e-4f);
}

}  // namespace

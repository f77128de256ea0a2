// The hero's hits, death, revival and crush test, and the contact check that decides stomps.

#include "engine/physics/queries.h"
#include "game/level/MyGameManager.h"
#include "tests/game/player/hero_fixture.h"

namespace hero_test {
namespace {

struct DamageTest : HeroWorld {
    MyGameManager* referee = nullptr;
    void SetUp() override {
        HeroWorld::SetUp();
        MyGameManager::instance = nullptr;
        referee = rt.create("GameManager")->add<MyGameManager>();
        referee->m_timerCountDown = 1000;
        floor(-20, 20);
    }
    void makeBig() {
        PlayerEffect::instance->getItem(PlayerEffect::kMushroom);
        seconds(0.2f);
        ASSERT_TRUE(PlayerEffect::instance->m_isHaveBigEffect);
    }
    // Whether the sprite blinks invisible at some frame within `s` seconds.
    bool flashesWithin(float s) {
        for (int i = 0; i < int(s / kDt); ++i) {
            frame(held);
            if (hero->spriteRenderer->color.a == 0) return true;
        }
        return false;
    }
};

TEST_F(DamageTest, ABigHeroHitShrinksFlashesAndIsSafeFor231Seconds) {
    spawnHero({0, 0});
    makeBig();
    EXPECT_NEAR(hero->object().localScale().y, 1.2f, 1e-4);
    hero->callbackHurt();
    EXPECT_TRUE(hero->isHurtSplash);
    EXPECT_FALSE(hero->isDie);
    EXPECT_EQ(played("_soundPlayerGetHurt"), 1);
    EXPECT_FALSE(PlayerEffect::instance->m_isHaveBigEffect);
    EXPECT_TRUE(flashesWithin(0.1f));
    seconds(0.12f);
    EXPECT_NEAR(hero->object().localScale().y, 1.f, 1e-4);
    seconds(2.05f);  // 2.2 s after the hit
    EXPECT_TRUE(hero->isHurtSplash);
    EXPECT_EQ(hero->spriteRenderer->color, eng::Color::white());  // the 2 s of flashing are over
    seconds(0.15f);
    EXPECT_FALSE(hero->isHurtSplash);
}

TEST_F(DamageTest, TheShrinkKeepsTheFacingTheHeroTurnedToDuringIt) {
    spawnHero({0, 0});
    makeBig();
    hero->callbackHurt();
    held.horizontal = -1;
    seconds(0.2f);
    EXPECT_FALSE(hero->facingRight);
    EXPECT_NEAR(hero->object().localScale().x, -1.f, 1e-4);
}

TEST_F(DamageTest, ASmallHeroHitDiesHopsFallsThroughAndSavesTheCoins) {
    spawnHero({0, 0});
    ScoreControl::values().m_Coin.Set(42);  // taken in this level, not yet written
    hero->callbackHurt();
    EXPECT_TRUE(hero->isDie);
    EXPECT_TRUE(referee->m_isGameFinish);
    EXPECT_FALSE(hero->get<eng::CapsuleCollision>()->enabled());
    EXPECT_NEAR(body().velocity().y, 0.75f * hero->jumpForce, 1e-4);
    EXPECT_EQ(played("_soundPlayerDie"), 1);
    EXPECT_EQ(played("_soundLose"), 1);
    EXPECT_EQ(eng::Prefs::current().getInt("Coin_", 0), 42);
    seconds(1.5f);
    EXPECT_LT(feetY(), -3);  // through the floor
    // A dead hero takes no input.
    held.horizontal = 1;
    frames(3);
    EXPECT_EQ(hero->moveInput, 0);
}

TEST_F(DamageTest, ARevivalPutsTheHeroOnItsLastFirmGroundSafeForAWhile) {
    spawnHero({-4, 0});
    const eng::Vec3 respawn = hero->m_LiveLastPostiotion;
    held.horizontal = 1;
    seconds(0.5f);
    hero->callbackHurt();
    seconds(1.f);
    eng::Audio::clearRecord();
    hero->Revise();
    EXPECT_EQ(played("_soundBG2"), 1);  // the level music again
    EXPECT_FALSE(hero->isDie);
    EXPECT_FALSE(referee->m_isGameFinish);
    EXPECT_TRUE(hero->get<eng::CapsuleCollision>()->enabled());
    EXPECT_NEAR(pos().x, respawn.x, 1e-4);
    EXPECT_NEAR(pos().y, respawn.y, 1e-4);
    EXPECT_TRUE(hero->isHurtSplash);
    seconds(2.2f);
    EXPECT_TRUE(hero->isHurtSplash);
    EXPECT_FALSE(hero->isDie);
    seconds(0.2f);
    EXPECT_FALSE(hero->isHurtSplash);
}

TEST_F(DamageTest, ACrushNeedsPressureFromBothSides) {
    spawnHero({0, 0});
    block({-0.85f, 1}, {1, 2});  // a wall touching the hero's left side
    frames(10);
    EXPECT_FALSE(hero->checkcompression());
    EXPECT_FALSE(hero->isDie);
    // A block moving into the hero's right side.
    eng::SceneObject* press = block({1.5f, 0.6f}, {1, 1});
    auto* pressBody = press->add<eng::PhysicsBody>();
    pressBody->bodyType = eng::BodyType::Kinematic;
    frames(1);
    pressBody->setVelocity({-1, 0});
    for (int i = 0; i < 120 && !hero->isDie; ++i) frame(held);
    EXPECT_TRUE(hero->isDie);
}

TEST_F(DamageTest, ADeadHeroIgnoresTheStickAndARevivalStartsFromRest) {
    spawnHero({0, 0});
    held.horizontal = 1;
    seconds(0.3f);
    hero->callbackHurt();  // small: dies with the stick still held
    ASSERT_TRUE(hero->isDie);
    const float deathX = pos().x;
    seconds(0.5f);
    EXPECT_NEAR(pos().x, deathX, 1e-3);
    EXPECT_NEAR(body().velocity().x, 0, 1e-3);

    held.horizontal = 0;
    hero->Revise();
    const float reviveX = pos().x;
    frames(3);
    EXPECT_NEAR(pos().x, reviveX, 1e-3);
}

// ---- the contact check

struct ContactTest : DamageTest {
    EnemyCommond* enemy = nullptr;
    void SetUp() override {
        DamageTest::SetUp();
        enemy = walker({3, 0}, 3);
        // Held in place: its own behaviours (patrol, charge) are not what these tests are about.
        enemy->object().get<eng::SpriteAnimator>()->setEnabled(false);
        enemy->object().get<eng::PhysicsBody>()->bodyType = eng::BodyType::Kinematic;
        spawnHero({0, 0});
    }
};

TEST_F(ContactTest, LandingOnAnEnemyStompsItAndBouncesTheHero) {
    hero->object().setPosition(eng::Vec2{3, 3});
    float bounce = -100;
    for (int i = 0; i < 60 && enemy->currentHealth == 3; ++i) frame(held);
    bounce = body().velocity().y;
    EXPECT_EQ(enemy->currentHealth, 2);
    EXPECT_TRUE(enemy->anim->getBool("IsHit"));
    EXPECT_NEAR(bounce, hero->jumpForce / 1.7f, 1e-3);
    EXPECT_EQ(hero->second_jump, 1);  // one air jump again
    EXPECT_FALSE(hero->isHurtSplash);
    EXPECT_EQ(played("_soundJumpHeadEnemy"), 1);
}

// A touch counts once, when it begins; a turn (the hero's or the enemy's) rebuilds colliders
// mirrored but begins nothing.
TEST_F(ContactTest, TurningDoesNotTouchAgain) {
    struct Case {
        const char* name;
        bool enemyTurns;
    };
    for (const Case& c : {Case{"the hero turns", false}, Case{"the walker turns", true}}) {
        SCOPED_TRACE(c.name);
        // Standing against the walker's side, touched while safe: that touch is spent.
        hero->isHurtSplash = true;
        hero->object().setPosition(eng::Vec2{2.25f, 0.6f});
        seconds(0.3f);
        hero->isHurtSplash = false;
        seconds(0.2f);
        ASSERT_FALSE(hero->isDie);
        if (c.enemyTurns) {
            enemy->Flip();
        } else {
            held.horizontal = -0.05f;  // turns, barely moving
            frames(1);
            held.horizontal = 0;
        }
        seconds(0.2f);
        EXPECT_FALSE(hero->isDie);
        if (hero->isDie) hero->Revise();
        hero->object().setPosition(eng::Vec2{-3, 0.6f});
        seconds(2.5f);
    }
}

TEST_F(ContactTest, TurningInTheStompFrameStompsOnce) {
    hero->object().setPosition(eng::Vec2{3, 3});
    // Turning every frame, so also in the frame of the stomp.
    for (int i = 0; i < 60 && enemy->currentHealth == 3; ++i) {
        held.horizontal = i % 2 ? 0.05f : -0.05f;
        frame(held);
    }
    ASSERT_EQ(enemy->currentHealth, 2);
    for (int i = 0; i < 6; ++i) {
        held.horizontal = -held.horizontal;
        frame(held);
    }
    EXPECT_EQ(enemy->currentHealth, 2);
    EXPECT_EQ(played("_soundJumpHeadEnemy"), 1);
}

// The rule for a flashing hero: it still stomps (and bounces), it is only spared the hits.
TEST_F(ContactTest, AFlashingHeroStillStomps) {
    makeBig();
    hero->callbackHurt();
    ASSERT_TRUE(hero->isHurtSplash);
    hero->object().setPosition(eng::Vec2{3, 3});
    for (int i = 0; i < 60 && enemy->currentHealth == 3; ++i) frame(held);
    EXPECT_EQ(enemy->currentHealth, 2);
    EXPECT_GT(body().velocity().y, 0);
    EXPECT_FALSE(hero->isDie);
}

// Landing anywhere on the top of an enemy stomps it, out to the corners of its touch area.
TEST_F(ContactTest, LandingOnTheTopCornerOfAnEnemyStomps) {
    for (float dx : {0.72f, 0.76f, -0.74f}) {
        SCOPED_TRACE(dx);
        EnemyCommond* target = walker({-10, 0}, 3);
        target->object().get<eng::SpriteAnimator>()->setEnabled(false);
        target->object().get<eng::PhysicsBody>()->bodyType = eng::BodyType::Kinematic;
        frames(2);
        hero->object().setPosition(eng::Vec2{-10 + dx, 2.5f});
        body().setVelocity({0, 0});
        for (int i = 0; i < 60 && target->currentHealth == 3 && !hero->isDie; ++i) frame(held);
        EXPECT_EQ(target->currentHealth, 2);
        EXPECT_FALSE(hero->isDie);
        EXPECT_FALSE(hero->isHurtSplash);
        if (hero->isDie) hero->Revise();
        target->object().setActive(false);
        hero->object().setPosition(eng::Vec2{0, 0.6f});
        seconds(2.5f);
    }
}

TEST_F(ContactTest, ASideTouchHurtsOnceWhileTheHeroFlashes) {
    makeBig();
    held.horizontal = 1;
    for (int i = 0; i < 60 && !hero->isHurtSplash; ++i) frame(held);
    ASSERT_TRUE(hero->isHurtSplash);
    EXPECT_FALSE(hero->isDie);
    EXPECT_EQ(enemy->currentHealth, 3);
    EXPECT_FALSE(PlayerEffect::instance->m_isHaveBigEffect);
    // Walking away and back into it while still safe does nothing.
    held.horizontal = -1;
    seconds(0.3f);
    held.horizontal = 1;
    seconds(0.4f);
    EXPECT_FALSE(hero->isDie);
    // Once safe time is over, the next touch kills the small hero.
    held.horizontal = 0;
    hero->object().setPosition(eng::Vec2{enemy->object().position().x - 6, 0.6f});
    seconds(1.8f);
    ASSERT_FALSE(hero->isHurtSplash);
    held.horizontal = 1;
    for (int i = 0; i < 90 && !hero->isDie; ++i) frame(held);
    EXPECT_TRUE(hero->isDie);
}

TEST_F(ContactTest, StarPowerKillsOnTouchWithoutBounceOrHurt) {
    PlayerEffect::instance->getItem(PlayerEffect::kStar);
    held.horizontal = 1;
    for (int i = 0; i < 60 && !enemy->isDie; ++i) frame(held);
    EXPECT_TRUE(enemy->isDie);
    EXPECT_FALSE(hero->isHurtSplash);
    EXPECT_FALSE(hero->isDie);
    EXPECT_LE(body().velocity().y, 0.01f);
}

TEST_F(ContactTest, NothingHappensOnceTheLevelIsOver) {
    referee->m_isGameFinish = true;
    held.horizontal = 1;
    seconds(1.f);
    EXPECT_FALSE(hero->isHurtSplash);
    EXPECT_FALSE(hero->isDie);
    EXPECT_EQ(enemy->currentHealth, 3);
}

TEST_F(ContactTest, TrapsHurtAndATrapWithAnEntityIsJudgedByIt) {
    eng::SceneObject* spikes = block({-3, 0.25f}, {1, 0.5f}, "Trap");
    spikes->get<eng::BoxCollision>()->isTrigger = true;
    held.horizontal = -1;
    for (int i = 0; i < 60 && !hero->isDie; ++i) frame(held);
    EXPECT_TRUE(hero->isDie);

    // An entity on the trap layer: its answer decides (with star power: harmless, it dies).
    hero->Revise();
    held.horizontal = 0;
    seconds(2.5f);
    ASSERT_FALSE(hero->isHurtSplash);
    enemy->object().setLayer(layer("Trap"));
    PlayerEffect::instance->getItem(PlayerEffect::kStar);
    held.horizontal = 1;
    for (int i = 0; i < 90 && !enemy->isDie; ++i) frame(held);
    EXPECT_TRUE(enemy->isDie);
    EXPECT_FALSE(hero->isDie);
    EXPECT_FALSE(hero->isHurtSplash);
}

}  // namespace
}  // namespace hero_test

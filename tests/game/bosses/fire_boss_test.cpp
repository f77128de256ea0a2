// The fire-and-hammer boss on its own recipe and graph: the hits, the win 3 s later, the turn
// toward the hero, the attack rotation, the throws and the glide; its hammer; the gun dropper.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "game/bosses/EnemyBoss.h"
#include "game/bosses/GenHammer.h"
#include "game/bosses/HammerEnemy.h"
#include "game/bosses/TileMapManager.h"
#include "game/enemies/BulletEnemy.h"
#include "game/enemies/EnemyTemplate.h"
#include "game/items/GemBehaviour.h"
#include "game/items/ItemSpriteCollection.h"
#include "tests/game/bosses/boss_fixture.h"

using namespace boss_test;
using eng::Vec2;

namespace {

// Adds to the arena a maker for this boss and a search over the live scene, which the tests use to
// find throws and drops that no call hands back.
struct FireBossTest : BossArena {
    // The object's name matters as much as the recipe: under another name the boss stays idle, as
    // ABossOfAnotherNameStandsStill shows.
    EnemyBoss* fireBoss(float x, const char* name = "EnemyBoss") {
        return boss("EnemyBoss", x, name)->get<EnemyBoss>();
    }
    // Walks every root of the runtime and gathers the components of type C below it. The pointers
    // are only good until their objects are destroyed, so a list is taken again after frames that
    // may remove something.
    template <class C>
    std::vector<C*> all() {
        std::vector<C*> out;
        for (auto& r : rt.roots())
            for (C* c : r->getAllInChildren<C>()) out.push_back(c);
        return out;
    }
};

// Ten hits empty the bar in tenths: the first leaves 9 of 10, a fill of 0.9, and eight more leave
// 1, with the boss still alive and harmful.
TEST_F(FireBossTest, TenHitsWinTheLevelThreeSecondsLaterAndNothingAfterCounts) {
    EnemyBoss* b = fireBoss(4);
    rt.run(1, kDt);
    b->takeGunHit();
    EXPECT_EQ(b->heath, 9);
    EXPECT_NEAR(fill(), 0.9f, 1e-5f);
    for (int i = 0; i < 8; ++i) b->takeGunHit();
    EXPECT_FALSE(b->isDie);
    EXPECT_TRUE(b->harmsHeroNow());
    EXPECT_FALSE(referee->m_isGameFinish);

    b->takeGunHit();  // the 10th
    EXPECT_TRUE(b->isDie);
    EXPECT_FALSE(b->harmsHeroNow());
    // Over and won at once (the hero's contacts, the dropper and the clock stop; the hero
    // keeps his steering, which a lost level takes), the win shown only later.
    EXPECT_TRUE(referee->m_isGameFinish);
    EXPECT_FALSE(referee->isLost());
    // A hit on the dead boss must neither push the health below 0 nor start a second win.
    b->takeGunHit();
    EXPECT_EQ(b->heath, 0);
    EXPECT_EQ(fill(), 0.f);

    // The two runs bracket the 3 s delay: 174 frames end at 2.9 s with no win yet, and 12 more end
    // at 3.1 s with it given.
    seconds(2.9);
    EXPECT_FALSE(referee->isLost());
    EXPECT_EQ(timesPlayed("_soundWin"), 0);
    seconds(0.2);
    EXPECT_TRUE(referee->m_isGameWon);
    EXPECT_EQ(timesPlayed("_soundWin"), 1);
    // The death clip removes the boss, but not before its win was given.
    seconds(3);
    EXPECT_EQ(timesPlayed("soundBossDie"), 1);
    EXPECT_TRUE(all<EnemyBoss>().empty());
    EXPECT_EQ(timesPlayed("_soundWin"), 1);
}

// Health 0 is already the lowest value before the hit. A death that needed a step from 1 to 0
// would leave such a boss unbeatable.
TEST_F(FireBossTest, ABossPlacedWithoutHealthFallsToItsFirstHit) {
    EnemyBoss* b = fireBoss(4);
    b->heath = 0;
    b->takeGunHit();
    EXPECT_TRUE(b->isDie);
    EXPECT_TRUE(referee->m_isGameFinish);
}

TEST_F(FireBossTest, TurnsTowardTheHeroOnceSeenAndEqualXChangesNothing) {
    EnemyBoss* b = fireBoss(4);
    EXPECT_FALSE(b->isActive);
    rt.run(2, kDt);
    ASSERT_TRUE(b->isActive);
    EXPECT_EQ(b->MY_DIRECTION, Direction::LEFT);  // hero at -5
    hero->object().setPosition(Vec2{8, 0.55f});
    rt.run(1, kDt);
    EXPECT_EQ(b->MY_DIRECTION, Direction::RIGHT);
    // Facing right is the mirrored scale, so the sprite's unmirrored side is the left.
    EXPECT_EQ(b->object().localScale().x, -1.f);
    // With the hero at the boss's own x there is no side to choose, so the last direction, RIGHT,
    // has to stay.
    hero->object().setPosition(Vec2{b->object().position().x, 0.55f});
    rt.run(1, kDt);
    EXPECT_EQ(b->MY_DIRECTION, Direction::RIGHT);
}

// At x 24 the boss is outside the view of about -9 to 9, so four seconds pass without an attack.
// Moving the camera there starts the fight, with the hero 5 units to its left.
TEST_F(FireBossTest, OffScreenItWaitsAndOnceSeenIdleAsksForJumpThenFireThenHammer) {
    EnemyBoss* b = fireBoss(24);
    seconds(4);
    EXPECT_FALSE(b->isActive);
    EXPECT_EQ(b->anim->currentState(), "IDE");
    camera->setPosition(Vec2{24, 0});
    hero->object().setPosition(Vec2{19, 0.55f});
    std::vector<std::string> states;
    // Looks after every frame but notes a state only when it differs from the last, so a state
    // held for many frames counts once. It stops at six states or after 720 frames, which is 12 s.
    for (int i = 0; i < 60 * 12 && states.size() < 6; ++i) {
        rt.run(1, kDt);
        const std::string& now = b->anim->currentState();
        if (states.empty() || states.back() != now) states.push_back(now);
    }
    const std::vector<std::string> want{"IDE", "JUMP", "IDE", "ATTACK", "IDE", "ATTACK_HAMMER"};
    EXPECT_EQ(states, want);
}

// The boss is in view and becomes active, so its name alone is what keeps it from attacking.
TEST_F(FireBossTest, ABossOfAnotherNameStandsStill) {
    EnemyBoss* b = fireBoss(4, "FireBoss");
    seconds(6);
    EXPECT_TRUE(b->isActive);
    EXPECT_EQ(b->anim->currentState(), "IDE");
}

// The throws fly toward the side the boss faces, whichever it is.
TEST_F(FireBossTest, FireballsAndHammersFlyTowardTheHero) {
    // The direction given to a throw is the opposite of the boss's own: with the hero at 9 the
    // boss turns RIGHT, yet its ball and hammer carry LEFT and move toward +x.
    struct Case {
        float heroX;
        Direction thrown;  // LEFT flies toward +x
        float hammerVx;
    };
    for (const Case c : {Case{9, Direction::LEFT, 6}, Case{-9, Direction::RIGHT, -6}}) {
        SCOPED_TRACE(c.heroX);
        hero->object().setPosition(Vec2{c.heroX, 0.55f});
        EnemyBoss* b = fireBoss(0);
        rt.run(3, kDt);  // seen, then turned
        // The attacks are called directly, so the test needs neither the animator's rotation nor
        // its timing.
        b->AttackFire();
        b->AttackHammer();
        rt.run(1, kDt);
        std::vector<BulletEnemy*> balls = all<BulletEnemy>();
        std::vector<HammerEnemy*> hammers = all<HammerEnemy>();
        ASSERT_EQ(balls.size(), 1u);
        ASSERT_EQ(hammers.size(), 1u);
        EXPECT_EQ(balls[0]->MY_DIRECTION, c.thrown);
        // The size is the same positive 4 for both sides: the ball isn't mirrored by its
        // direction.
        EXPECT_EQ(balls[0]->object().localScale().x, 4.f);
        EXPECT_EQ(hammers[0]->MY_DIRECTION, c.thrown);
        const Vec2 v = hammers[0]->get<eng::PhysicsBody>()->velocity();
        EXPECT_NEAR(v.x, c.hammerVx, 0.01f);
        EXPECT_GT(v.y, 10.f);  // 11 at the throw, less one frame of gravity
        const float ballX = balls[0]->object().position().x;
        rt.run(5, kDt);
        // Both sides are compared as truth values: with the hero at 9 the ball's x must have
        // grown, with the hero at -9 it must not have.
        EXPECT_EQ(balls[0]->object().position().x > ballX, c.heroX > 0);
        EXPECT_EQ(timesPlayed("soundBossFire"), 1);
        EXPECT_EQ(timesPlayed("soundBossHammer"), 1);
        // Clears the stage for the second case. A ball, hammer or sound left from the first would
        // make the counts of exactly one fail.
        rt.destroy(&b->object());
        rt.destroy(&balls[0]->object());
        rt.destroy(&hammers[0]->object());
        eng::Audio::clearRecord();
        rt.run(1, kDt);
    }
}

// The first throw already asks for the idle state, but no frame runs between the calls, so the
// animator hasn't left yet and the second throw still has to produce a ball.
TEST_F(FireBossTest, OneThrowEndsAnAttackOfOneButASecondStillFlies) {
    EnemyBoss* b = fireBoss(0);
    rt.run(2, kDt);
    b->AttackFire();
    EXPECT_EQ(b->countFire, 1);
    EXPECT_TRUE(b->anim->isTriggerSet("IDE"));
    b->AttackFire();
    rt.run(1, kDt);
    EXPECT_EQ(all<BulletEnemy>().size(), 2u);
}

// The target is taken once, when the attack state begins, unlike the jumping boss's slide, which
// follows the hero's current x. Gravity is off so that the glide alone moves the boss.
TEST_F(FireBossTest, AnAttackGlidesTowardWhereTheHeroStoodWhenItBegan) {
    EnemyBoss* b = fireBoss(4);
    b->object().get<eng::PhysicsBody>()->setGravityScale(0);
    rt.run(2, kDt);
    hero->object().setPosition(Vec2{0, 0.55f});
    b->anim->play("ATTACK_HAMMER");
    rt.run(1, kDt);
    const float start = b->object().position().x;
    // The hero is now on the boss's other side, so a glide that followed him would turn right and
    // the negative distance below would fail.
    hero->object().setPosition(Vec2{12, 0.55f});  // moved off after the attack began
    rt.run(20, kDt);
    const float moved = b->object().position().x - start;
    auto* glide = b->anim->getBehaviour<AttackHammerBehavior>();
    ASSERT_NE(glide, nullptr);
    // Twenty frames are a third of a second, so the boss covers a third of its speed, to the left.
    EXPECT_NEAR(moved, -glide->speed * 20 * kDt, 0.02f);
    // Leaving the attack resets its count.
    b->countHammer = 3;
    b->anim->play("IDE");
    rt.run(1, kDt);
    EXPECT_EQ(b->countHammer, 0);
}

// The walker has no gravity and so stays in the hammer's path. The loop ends at the kill, or after
// 60 frames if the hammer misses.
TEST_F(FireBossTest, AHammerKillsAnOlderEnemyItHitsThenFadesAndHarmsNoMore) {
    eng::SceneObject* old = block({3, 3}, {1, 6}, enemy_test::kEnemy, "OldWalker");
    old->add<eng::PhysicsBody>()->setGravityScale(0);
    EnemyTemplate* walker = old->add<EnemyTemplate>();
    eng::SceneObject* h = rt.instantiate(*eng::Recipes::prototype("HammerEnemy"), Vec2{0, 1.2f});
    HammerEnemy* hammer = h->get<HammerEnemy>();
    hammer->MY_DIRECTION = Direction::LEFT;  // toward +x, at the walker
    EXPECT_TRUE(hammer->harmsHeroNow());
    for (int i = 0; i < 60 && !walker->isDie; ++i) rt.run(1, kDt);
    EXPECT_TRUE(walker->isDie);
    EXPECT_TRUE(hammer->dying());
    EXPECT_FALSE(hammer->harmsHeroNow());
    // The hammer stops colliding as soon as it starts to die, while its object remains for the
    // fade and is gone 1.1 s later.
    EXPECT_FALSE(h->get<eng::BoxCollision>()->enabled());
    seconds(1.1);
    EXPECT_TRUE(all<HammerEnemy>().empty());
}

TEST_F(FireBossTest, TheTileMapHolderKeepsLayerTwelveFromTouchingItself) {
    // Turns the self-collision of the layer back on first, so that the check below can only pass
    // through what the holder does.
    eng::Layers::ignore(TileMapManager::kSelfIgnoringLayer, TileMapManager::kSelfIgnoringLayer,
                        false);
    rt.create("TileMap")->add<TileMapManager>();
    rt.run(1, kDt);
    EXPECT_FALSE(eng::Layers::collides(12, 12));
    EXPECT_NE(TileMapManager::instance.get(), nullptr);
}

// ---- the gun dropper

struct GunDropperTest : FireBossTest {
    // Adds the item collection and a dropper above the middle of the arena. A fatal failure in
    // SetUp makes gtest skip the test body, so no test runs with a missing recipe.
    GenHammer* dropper = nullptr;
    void SetUp() override {
        FireBossTest::SetUp();
        std::string error;
        eng::SceneObject* items = eng::Recipes::prototype("ItemSpriteCollection", &error);
        ASSERT_NE(items, nullptr) << error;
        rt.instantiate(*items);
        eng::SceneObject* proto = eng::Recipes::prototype("GenHammer", &error);
        ASSERT_NE(proto, nullptr) << error;
        eng::SceneObject* d = rt.instantiate(*proto, Vec2{0, 4});
        // The line from x -6 to 6: thirds [-6, -2], [-2, 2], [2, 6].
        dropper = d->get<GenHammer>();
        rt.run(1, kDt);
    }
    // Positions of the gun items only, since other kinds of item share the same component.
    std::vector<float> gunXs() {
        std::vector<float> xs;
        for (GemBehaviour* g : all<GemBehaviour>())
            if (g->m_GemType == ITEM_TYPE::GUN) xs.push_back(g->object().position().x);
        return xs;
    }
};

TEST_F(GunDropperTest, DropsInTheMiddleTheLastAndTheFirstThirdInTurn) {
    struct Third {
        float from, to;
    };
    // Four entries for three thirds: the last repeats the middle one, which shows that the turn
    // starts over.
    const Third order[] = {{-2, 2}, {2, 6}, {-6, -2}, {-2, 2}};
    for (size_t i = 0; i < std::size(order); ++i) {
        // A drop is due every 5 s. The extra 0.05 s adds up to only 0.2 s over four rounds, far
        // from a further drop, so each round adds exactly one gun.
        seconds(5.05);
        std::vector<float> xs = gunXs();
        ASSERT_EQ(xs.size(), i + 1);
        EXPECT_GE(xs.back(), order[i].from) << "drop " << i;
        EXPECT_LE(xs.back(), order[i].to) << "drop " << i;
    }
}

// The timer counts only time in view: 3 s, then 10 s away that don't count, then 1.9 s make 4.9 s
// and no gun, and 0.3 s more pass the 5 s mark.
TEST_F(GunDropperTest, OffScreenTheTimerWaitsAndAFinishedLevelStopsItForGood) {
    seconds(3);
    camera->setPosition(Vec2{100, 0});
    seconds(10);
    EXPECT_TRUE(gunXs().empty());
    camera->setPosition(Vec2{0, 0});
    seconds(1.9);
    EXPECT_TRUE(gunXs().empty());
    seconds(0.3);  // 5 s of being seen in all
    EXPECT_EQ(gunXs().size(), 1u);
    referee->m_isGameFinish = true;
    // Time enough for two more drops, if the finished level hadn't stopped the timer.
    seconds(12);
    EXPECT_EQ(gunXs().size(), 1u);
}

}  // namespace

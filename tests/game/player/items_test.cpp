// Power-ups, the gun and its shots.

#include "game/player/SimpleBullet.h"
#include "game/roles/HurtsHeroOnTouch.h"
#include "game/roles/TakesGunHits.h"
#include "tests/game/player/hero_fixture.h"

namespace hero_test {
namespace {

// Fixture for the item tests: a small hero stands at the origin on a long floor, with a camera in
// place because shots ask whether they are on screen. HeroWorld::SetUp must run first, as it
// clears the singletons that effect() and the hero rely on. A test sets m_CountGun, fires through
// the scripted controls and then looks the shots up in the runtime.
struct ItemsTest : HeroWorld {
    PlayerEffect* effect() { return PlayerEffect::instance.get(); }
    // Raw pointers to the shots that exist at this moment. They must not be used once a shot may
    // have been destroyed.
    std::vector<SimpleBullet*> shots() { return rt.findComponents<SimpleBullet>(); }
    void SetUp() override {
        HeroWorld::SetUp();
        floor(-30, 30);
        camera({0, 2});
        spawnHero({0, 0});
    }
};

TEST_F(ItemsTest, GunsAddThreeShotsUpToTen) {
    struct Case {
        int before, after;
    };
    // A pickup adds three and is capped at ten: 8 + 3 = 11 becomes 10. A negative count is not
    // raised to zero first, so -2 gives 1.
    for (const Case& c : {Case{0, 3}, Case{8, 10}, Case{10, 10}, Case{-2, 1}}) {
        effect()->m_CountGun = c.before;
        hero->getItem(PlayerEffect::kGun);
        EXPECT_EQ(effect()->m_CountGun, c.after) << "from " << c.before;
    }
}

TEST_F(ItemsTest, AStarRunsSixSecondsAndASecondOneRestartsIt) {
    hero->getItem(PlayerEffect::kStar);
    EXPECT_TRUE(effect()->m_Starparticle->isPlaying());
    seconds(2.f);
    EXPECT_NEAR(effect()->m_TimeCountStar, 4.f, 0.05f);
    hero->getItem(PlayerEffect::kStar);
    // An exact comparison works because no frame has run since the pickup. Added time would give
    // about 10 here instead of 6.
    EXPECT_EQ(effect()->m_TimeCountStar, 6.f);
    seconds(5.9f);
    EXPECT_TRUE(effect()->starPowerRuns());
    seconds(0.2f);
    EXPECT_FALSE(effect()->starPowerRuns());
    EXPECT_FALSE(effect()->m_Starparticle->isPlaying());
}

TEST_F(ItemsTest, AMushroomGrowsTheHeroOnceAndAlwaysShowsTheBurst) {
    hero->getItem(PlayerEffect::kMushroom);
    EXPECT_TRUE(effect()->m_isHaveBigEffect);
    seconds(0.2f);
    EXPECT_NEAR(hero->object().localScale().y, 1.2f, 1e-4);
    // Empties the burst left by the first mushroom, so that isAlive() below can be true through
    // the second pickup alone.
    effect()->m_GetItemparticle->clear();
    effect()->m_GetItemparticle->stop();
    hero->getItem(PlayerEffect::kMushroom);  // already big: only the burst
    seconds(0.2f);
    EXPECT_NEAR(hero->object().localScale().y, 1.2f, 1e-4);
    EXPECT_TRUE(effect()->m_GetItemparticle->isAlive());
    hero->getItem(PlayerEffect::kCoin);
    EXPECT_EQ(ScoreControl::values().m_Coin.Get(), 1);
    EXPECT_EQ(eng::Prefs::current().getInt("Coin_", 0), 0);  // counted, not written
}

TEST_F(ItemsTest, TwoPressesWithinTheCoolDownFireOneShotAndPlayTwoSounds) {
    effect()->m_CountGun = 5;
    Controls c = held;
    c.fire = true;
    frame(c);
    frame(held);  // released: fires
    frame(c);
    frame(held);  // 0.033 s later: held back by the cool-down
    EXPECT_EQ(shots().size(), 1u);
    // The release that was held back costs no ammunition, although its sound still plays: two
    // sounds, but 5 goes to 4 and not to 3.
    EXPECT_EQ(effect()->m_CountGun, 4);
    EXPECT_EQ(played("_soundFire"), 2);
    seconds(0.1f);
    tapFire();
    EXPECT_EQ(shots().size(), 2u);
}

TEST_F(ItemsTest, WithNoShotsLeftFireDoesNothing) {
    // The first tap uses the single shot and the other three find zero. The count must stay at 0
    // rather than go negative, and unlike a press during the cool-down, an empty gun makes no
    // sound.
    effect()->m_CountGun = 1;
    for (int i = 0; i < 4; ++i) {
        tapFire();
        seconds(0.15f);  // past the cool-down each time
    }
    EXPECT_EQ(shots().size(), 1u);
    EXPECT_EQ(effect()->m_CountGun, 0);
    EXPECT_EQ(played("_soundFire"), 1);
    hero->getItem(PlayerEffect::kGun);
    EXPECT_EQ(effect()->m_CountGun, 3);
}

TEST_F(ItemsTest, AShotFliesStraightAtTwelveSpinningAndIsGoneOffScreen) {
    effect()->m_CountGun = 3;
    // Two frames of left input turn the hero; releasing the stick keeps that facing, so the shot
    // leaves toward -x.
    held.horizontal = -1;
    frames(2);
    held.horizontal = 0;
    hero->object().setPosition(eng::Vec2{0, 3});  // in the air: nothing to hit
    frames(1);
    tapFire();
    ASSERT_EQ(shots().size(), 1u);
    SimpleBullet* shot = shots()[0];
    // Direction::RIGHT stands for travel toward -x here, as the negative moved.x below confirms.
    EXPECT_EQ(shot->MY_DIRECTION, Direction::RIGHT);
    const eng::Vec2 start = shot->object().position2();
    const float angle0 = shot->angle;
    frames(6);
    const eng::Vec2 moved = shot->object().position2() - start;
    // Six frames are 0.1 s, so the shot covers 1.2 units and turns by 108 degrees.
    EXPECT_NEAR(moved.x, -12.f * 6 * kDt, 1e-3);
    EXPECT_NEAR(moved.y, 0, 1e-4);
    EXPECT_NEAR(shot->angle - angle0, 1080.f * 6 * kDt, 1e-2);
    EXPECT_TRUE(shot->isActive);
    seconds(2.f);  // far off the camera's view
    EXPECT_TRUE(shots().empty());
}

TEST_F(ItemsTest, AShotThatHitsAWallPopsBackAndFadesOut) {
    block({-3, 2}, {1, 6});  // a wall to the left
    effect()->m_CountGun = 3;
    held.horizontal = -1;
    frames(2);
    held.horizontal = 0;
    tapFire();
    ASSERT_EQ(shots().size(), 1u);
    SimpleBullet* shot = shots()[0];
    for (int i = 0; i < 30 && !shot->isDie; ++i) frame(held);
    ASSERT_TRUE(shot->isDie);
    EXPECT_EQ(played("_soundFireCollectBox"), 1);
    EXPECT_FALSE(shot->get<eng::BoxCollision>()->enabled());
    // Physics steps come at 50 Hz and frames at 60 Hz, so one frame may pass without a step; two
    // are sure to include one.
    frames(2);
    EXPECT_GT(shot->get<eng::PhysicsBody>()->velocity().x, 0);  // back toward +x
    // Taken while the shot is alive, since the raw pointer dangles after destruction. The shot
    // must still exist, fully transparent, about 0.58 s after the hit and be gone about half a
    // second later.
    eng::Ref<SimpleBullet> ref(shot);
    seconds(0.55f);
    ASSERT_TRUE(ref);
    EXPECT_NEAR(shot->m_renderer->color.a, 0, 1e-4);
    seconds(0.5f);
    EXPECT_FALSE(ref);
}

TEST_F(ItemsTest, AShotHurtsAnEntityByOne) {
    EnemyCommond* enemy = walker({4, 0}, 3);
    enemy->object().get<eng::SpriteAnimator>()->setEnabled(false);
    frames(2);
    effect()->m_CountGun = 3;
    tapFire();
    // Stops at the first change of health, so the check for 2 proves that one hit takes exactly
    // one point.
    for (int i = 0; i < 30 && enemy->currentHealth == 3; ++i) frame(held);
    EXPECT_EQ(enemy->currentHealth, 2);
}

// A shot hits what it reaches on the frame it reaches it: it never shows inside its target.
TEST_F(ItemsTest, AShotHitsOnTheFrameItReachesItsTarget) {
    struct Case {
        const char* name;
        bool enemy;  // an entity enemy with a moving body, else a wall of the level
    };
    for (const Case& c : {Case{"wall", false}, Case{"enemy", true}}) {
        SCOPED_TRACE(c.name);
        float face = 0;
        eng::SceneObject* target = nullptr;
        if (c.enemy) {
            EnemyCommond* enemy = walker({4.3f, 0}, 3);
            enemy->object().get<eng::SpriteAnimator>()->setEnabled(false);
            target = &enemy->object();
            // The x of the target's near side: 4.3 - 0.4 = 3.9 for the enemy, and 4.5 minus half
            // the width, 4, for the wall.
            face = 4.3f - 0.4f;
        } else {
            target = block({4.5f, 2}, {1, 4});
            face = 4.f;
        }
        frames(2);
        effect()->m_CountGun = 3;
        tapFire();
        ASSERT_FALSE(shots().empty());
        SimpleBullet* shot = shots().back();
        const float halfWidth = shot->get<eng::BoxCollision>()->size.x / 2;
        for (int i = 0; i < 40 && !shot->isDie; ++i) {
            frame(held);
            // How far the shot's leading edge is past the target's near side; negative while it is
            // still on its way. At 12 units/s a frame covers 0.2 units, so a hit noticed a frame
            // late could exceed the 0.03 allowed.
            const float inside = shot->object().position().x + halfWidth - face;
            EXPECT_LT(inside, 0.03f) << "frame " << i << (shot->isDie ? ", hit" : ", not hit");
        }
        EXPECT_TRUE(shot->isDie);
        // Takes this target out of the next shot's path, then waits long enough for the spent shot
        // to disappear, so that shots().back() is the new one.
        target->setActive(false);
        seconds(1.2f);
    }
}

// A stand-in for a boss: it hurts on touch while alive and takes gun hits through its parts.
class BossStandIn : public eng::Component, public HurtsHeroOnTouch, public TakesGunHits {
    LP_COMPONENT(BossStandIn, eng::Component)
  public:
    LP_FIELD(bool, isDie, = false);
    int shotsTaken = 0;
    bool harmsHeroNow() const override { return !isDie; }
    void takeGunHit() override { ++shotsTaken; }
    // Limits gun hits to colliders on an object that has a parent, which the root collider test
    // below checks.
    bool onlyThroughChildColliders() const override { return true; }
};

// Builds the boss as a root without a collider and a child carrying the body, box and component
// together. The box is 1 wide around x = 4, so its near side is at x = 3.5.
struct BossTest : ItemsTest {
    BossStandIn* boss = nullptr;
    eng::SceneObject* part = nullptr;
    void SetUp() override {
        ItemsTest::SetUp();
        eng::registerComponent<BossStandIn>();
        eng::SceneObject* root = rt.create("BossRoot");
        root->setPosition(eng::Vec2{4, 1});
        part = root->addChild("Body");
        part->setLayer(layer("Enemy"));
        part->add<eng::PhysicsBody>()->bodyType = eng::BodyType::Kinematic;
        part->add<eng::BoxCollision>()->size = {1, 2};
        boss = part->add<BossStandIn>();
        frames(2);
    }
};

TEST_F(BossTest, AShotOnAChildColliderOfABossCallsItsGunHit) {
    effect()->m_CountGun = 3;
    tapFire();
    for (int i = 0; i < 30 && boss->shotsTaken == 0; ++i) frame(held);
    EXPECT_EQ(boss->shotsTaken, 1);
}

TEST_F(BossTest, TouchingALiveBossHurtsAndADeadOneDoesNot) {
    boss->isDie = true;
    held.horizontal = 1;
    // At the hero's run speed of 9 this is enough to cover the 3.5 units to the dead boss. Walking
    // back afterwards makes the touch with the revived boss a new one.
    seconds(0.6f);
    EXPECT_FALSE(hero->isDie);
    held.horizontal = -1;
    seconds(0.4f);
    boss->isDie = false;
    held.horizontal = 1;
    for (int i = 0; i < 60 && !hero->isDie; ++i) frame(held);
    EXPECT_TRUE(hero->isDie);
}

TEST_F(BossTest, AShotOnTheBossesOwnRootColliderDoesNothing) {
    // Without its parent the part is a root itself. Collider and component stay the same, so
    // parenthood is all that differs from the child collider test.
    part->setParent(nullptr);
    effect()->m_CountGun = 3;
    tapFire();
    ASSERT_EQ(shots().size(), 1u);
    SimpleBullet* shot = shots()[0];
    for (int i = 0; i < 30 && !shot->isDie; ++i) frame(held);
    // Shows that the shot did land, so a count of zero means the hit was refused and not that the
    // shot missed.
    ASSERT_TRUE(shot->isDie) << "it hit the boss";
    EXPECT_EQ(boss->shotsTaken, 0);
}

// An enemy's projectile: it hurts on touch and is told so, to end itself.
class Projectile : public eng::Component, public HurtsHeroOnTouch {
    LP_COMPONENT(Projectile, eng::Component)
  public:
    int hits = 0;
    // Just counts the calls; the projectile stays in place and keeps its collider.
    void afterHurtingHero() override { ++hits; }
};

TEST_F(ItemsTest, AProjectileHurtsTheHeroOnceAndIsToldItDid) {
    eng::SceneObject* shot = rt.create("Shot");
    shot->setLayer(layer("Enemy"));
    shot->setPosition(eng::Vec2{2, 0.6f});
    // Kinematic and given no velocity, so it hangs at about the height of the hero's centre and
    // the hero runs into it.
    shot->add<eng::PhysicsBody>()->bodyType = eng::BodyType::Kinematic;
    shot->add<eng::BoxCollision>()->size = {0.4f, 0.4f};
    eng::registerComponent<Projectile>();
    auto* projectile = shot->add<Projectile>();
    held.horizontal = 1;
    for (int i = 0; i < 60 && !hero->isDie; ++i) frame(held);
    EXPECT_TRUE(hero->isDie) << "a small hero dies of one hit";
    EXPECT_EQ(projectile->hits, 1);
}

}  // namespace
}  // namespace hero_test

// The older walkers, the bat generator, the fire bar and the leaping fireball, in small worlds
// around the real hero and the content's recipes. Their fixture maps (tests/game/enemies/
// fixtures/legacy_*.tmj) run in the simulator too.

#include <cmath>

#include "engine/core/log.h"
#include "engine/tween/tween_system.h"
#include "game/enemies/BatEnemy.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyGen.h"
#include "game/hazards/EnemyFire.h"
#include "game/hazards/EnemyFireJump.h"
#include "tests/game/player/hero_fixture.h"

namespace hero_test {
namespace {

// Shared setup for the walker, generator and fire tests: each builds its world from recipes and
// blocks, runs frames, then reads positions and flags straight off the components. The tween
// system is ensured after the base setup, before a test spawns anything.
struct LegacyTest : HeroWorld {
    void SetUp() override {
        HeroWorld::SetUp();
        eng::TweenSystem::ensure();
    }
    // The level's item store, which the walkers look for by its object's name.
    void itemStore() {
        rt.instantiate(*prototype("ItemSpriteCollection"))->setName("ItemSpriteCollection");
    }
    // Kind, hole rule and direction are written after the recipe is instantiated, so they reach
    // whatever the walker works out from its first frame on, not what it does at creation. Run no
    // frame between instantiating and setting them. Unless told otherwise a walker heads left and
    // ignores holes.
    Enemy* walker(eng::Vec2 centre, ENUM_ENEMY_TYPE type, bool avoidHoles = false,
                  ENUM_DIRECTION dir = ENUM_DIRECTION::LEFT) {
        eng::SceneObject* o = rt.instantiate(*prototype("Enemy"), centre);
        auto* e = o->get<Enemy>();
        e->m_type = type;
        e->IS_AVOID_HOLE = avoidHoles;
        e->MY_DIRECTION = dir;
        return e;
    }
    float x(const eng::Component* c) { return c->object().position().x; }
    float y(const eng::Component* c) { return c->object().position().y; }
    // Either flag counts, because a hit may leave the hero hurt or kill him outright.
    bool heroHurt() { return hero->isHurtSplash || hero->isDie; }
};

// ---- walkers

TEST_F(LegacyTest, WalkersWalkAtTheirKindsSpeedTheWayTheyFace) {
    struct Case {
        ENUM_ENEMY_TYPE type;
        ENUM_DIRECTION dir;
        float speed;  // signed, units a second
        bool mirrored;
    };
    // The walker's art faces left, so a left walker keeps a positive x scale and a right walker
    // gets a negative one, which is what the sign check below reads.
    const Case cases[] = {
        {ENUM_ENEMY_TYPE::ENEMY_NORMAL, ENUM_DIRECTION::LEFT, -2, false},
        {ENUM_ENEMY_TYPE::ENEMY_NORMAL, ENUM_DIRECTION::RIGHT, 2, true},
        {ENUM_ENEMY_TYPE::ENEMY_FAST, ENUM_DIRECTION::LEFT, -6, false},
        {ENUM_ENEMY_TYPE::ENEMY_FLY_SIN, ENUM_DIRECTION::RIGHT, 2, true},
        {ENUM_ENEMY_TYPE::ENEMY_WORM_PILE, ENUM_DIRECTION::LEFT, 0, false},
    };
    itemStore();
    camera({0, 6})->size = 10;
    std::vector<Enemy*> walkers;
    // One floor per case, 3 apart, with tops at 0, 3, 6, 9 and 12; the camera sits at the middle
    // one, y 6. Each walker's centre starts 0.5 above its own floor, and the floors reach 20 to
    // either side, so even the fast one's 6 units leave it on its floor.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const float floorY = 3.f * i;
        block({0, floorY - 0.5f}, {40, 1});
        walkers.push_back(walker({0, floorY + 0.5f}, cases[i].type, false, cases[i].dir));
    }
    frames(10);  // seen, landed
    // Start positions are taken once the walkers are awake and landed, so the distance covered in
    // the next second equals the signed speed.
    std::vector<float> from;
    for (Enemy* e : walkers) from.push_back(x(e));
    seconds(1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_NEAR(x(walkers[i]) - from[i], c.speed, 0.1f) << "case " << i;
        EXPECT_EQ(std::signbit(walkers[i]->object().localScale().x), c.mirrored) << "case " << i;
        EXPECT_NEAR(y(walkers[i]), 3.f * i + 0.5f, 0.05f) << "case " << i << " stays on its floor";
    }
}

// Each kind shows its own look: the animator's "ENEMY_TYPE" is 1-6, the sine flier's is left
// at 0; the strong one has two points of health.
TEST_F(LegacyTest, EachKindTellsTheAnimatorWhatItIs) {
    struct Case {
        ENUM_ENEMY_TYPE type;
        int animatorKind;
        const char* state;
        int health;
    };
    const Case cases[] = {
        {ENUM_ENEMY_TYPE::ENEMY_NORMAL, 1, "Normal", 1},
        {ENUM_ENEMY_TYPE::ENEMY_FAST, 2, "Fast", 1},
        {ENUM_ENEMY_TYPE::ENEMY_STRONG, 3, "Strong", 2},
        {ENUM_ENEMY_TYPE::ENEMY_JUMP_DONT_DIE, 4, "JumpDontDie", 1},
        {ENUM_ENEMY_TYPE::ENEMY_WORM_PILE, 5, "WormPile", 1},
        {ENUM_ENEMY_TYPE::ENEMY_FLY_TOP_DOWN, 6, "FlyTopDown", 1},
        {ENUM_ENEMY_TYPE::ENEMY_FLY_SIN, 0, "FlySin", 1},
    };
    itemStore();
    std::vector<Enemy*> walkers;
    for (size_t i = 0; i < std::size(cases); ++i)
        walkers.push_back(walker({3.f * i, 0.5f}, cases[i].type));
    // The kind is set after instantiating, so the first frames have to pass it to the animator and
    // let the state follow. No floor is laid; the checks concern looks and health, not position.
    frames(2);
    for (size_t i = 0; i < std::size(cases); ++i) {
        ASSERT_NE(walkers[i]->anim, nullptr);
        EXPECT_EQ(walkers[i]->anim->getInteger("ENEMY_TYPE"), cases[i].animatorKind) << i;
        EXPECT_EQ(walkers[i]->anim->currentState(), cases[i].state) << i;
        EXPECT_EQ(walkers[i]->heath, cases[i].health) << i;
    }
    // Dying has to pick the death state of the walker's own kind within a single frame.
    walkers[0]->Die();
    frames(1);
    EXPECT_EQ(walkers[0]->anim->currentState(), "NormalDie");
}

TEST_F(LegacyTest, AWalkerSleepsUntilSeenAndWithoutTheItemStoreForGood) {
    floor(-20, 20);
    Enemy* unseen = walker({0, 0.5f}, ENUM_ENEMY_TYPE::ENEMY_NORMAL);
    camera({100, 0});
    seconds(1);
    EXPECT_FALSE(unseen->isActive);
    EXPECT_NEAR(x(unseen), 0, 1e-3f);
    EXPECT_TRUE(eng::Log::contains("Enemy: no ItemSpriteCollection"));

    // With the store, a walker off screen waits; on screen it walks.
    itemStore();
    // This walker is spawned before its floor, which is fine because no frame runs in between. The
    // block spans x 90 to 110 under the camera at 100. At 2 units a second it would reach about
    // 98, so 99 leaves room for waking and landing.
    Enemy* later = walker({100, 0.5f}, ENUM_ENEMY_TYPE::ENEMY_NORMAL);
    block({100, -0.5f}, {20, 1});
    Enemy* offScreen = walker({-10, 0.5f}, ENUM_ENEMY_TYPE::ENEMY_NORMAL);
    seconds(1);
    EXPECT_TRUE(later->isActive);
    EXPECT_LT(x(later), 99);
    EXPECT_FALSE(offScreen->isActive);
    EXPECT_NEAR(x(offScreen), -10, 1e-3f);
}

// Three walkers share one run of 4 s, which is 8 units of walking each. The wall's right face is
// at x -6, the careful walker's shelf spans -2 to 2 with its top at 5, and the reckless one's
// spans 4 to 8 with its top at 9.
TEST_F(LegacyTest, WalkersTurnAtWallsAndAtHolesOnlyWhenTheyAvoidThem) {
    itemStore();
    camera({0, 3})->size = 8;
    // a walled floor, and two shelves above it
    floor(-10, 12);
    block({-6.5f, 2}, {1, 4});
    block({0, 4.75f}, {4, 0.5f});
    block({6, 8.75f}, {4, 0.5f});
    Enemy* walled = walker({-3, 0.5f}, ENUM_ENEMY_TYPE::ENEMY_NORMAL);
    Enemy* careful = walker({1, 5.5f}, ENUM_ENEMY_TYPE::ENEMY_NORMAL, true);
    Enemy* reckless =
        walker({6, 9.5f}, ENUM_ENEMY_TYPE::ENEMY_NORMAL, false, ENUM_DIRECTION::RIGHT);
    // The extremes start outside the range the walkers can reach, so the first frame replaces
    // them. They are tracked every frame because the end position alone would not show where a
    // walker turned.
    float carefulMin = 100, carefulMax = -100, walledMin = 100;
    for (int i = 0; i < int(4 / kDt); ++i) {
        frame(held);
        carefulMin = std::min(carefulMin, x(careful));
        carefulMax = std::max(carefulMax, x(careful));
        walledMin = std::min(walledMin, x(walled));
    }
    EXPECT_GT(walledMin, -5.6f) << "never in the wall";
    EXPECT_LT(walledMin, -5.2f) << "turned only at the wall";
    // From x 1 the careful walker needs about 1.5 s to the left end and 2 s more to the right end,
    // so both turns fall within the 4 s.
    EXPECT_GE(carefulMin, -2.2f) << "turned at the shelf's left end";
    EXPECT_LE(carefulMax, 2.2f) << "and at its right end";
    EXPECT_NEAR(y(careful), 5.5f, 0.05f);
    EXPECT_LT(y(reckless), 8) << "walked off its shelf";
    // The wall: walked into it within the first second and back out.
    EXPECT_EQ(walled->MY_DIRECTION, ENUM_DIRECTION::RIGHT);
    EXPECT_TRUE(std::signbit(walled->object().localScale().x));
}

TEST_F(LegacyTest, TheStrongWalkerStandsStillAfterOneHitAndDiesOfTheSecond) {
    itemStore();
    camera({0, 0});
    floor(-20, 20);
    Enemy* strong = walker({0, 0.5f}, ENUM_ENEMY_TYPE::ENEMY_STRONG);
    Enemy* normal = walker({-8, 0.5f}, ENUM_ENEMY_TYPE::ENEMY_NORMAL);
    frames(10);
    EXPECT_EQ(strong->heath, 2);
    strong->getAttack(1);
    normal->getAttack(1);
    EXPECT_FALSE(strong->isDie);
    EXPECT_TRUE(strong->iShockByAttack);
    EXPECT_TRUE(normal->isDie) << "one point is all a plain walker has";
    // The position is noted after the hit, so this measures the standstill itself and not the walk
    // before it.
    const float at = x(strong);
    seconds(0.5f);
    EXPECT_NEAR(x(strong), at, 1e-3f) << "stands still";
    strong->getAttack(1);
    EXPECT_TRUE(strong->isDie);
}

TEST_F(LegacyTest, DeadWalkersSpinAndFallAwayButTheWormPileSquashes) {
    itemStore();
    camera({0, 0})->size = 8;
    floor(-20, 20);
    Enemy* normal = walker({-4, 0.5f}, ENUM_ENEMY_TYPE::ENEMY_NORMAL);
    Enemy* pile = walker({4, 0.5f}, ENUM_ENEMY_TYPE::ENEMY_WORM_PILE);
    frames(10);
    // The references turn false once their objects are destroyed. The raw walker pointers dangle
    // from then on, so the checks after the 2 s mark use these alone.
    eng::Ref<eng::SceneObject> normalObj(&normal->object()), pileObj(&pile->object());
    normal->Die();
    pile->Die();
    EXPECT_EQ(pile->m_renderer->sortingOrder, Enemy::kPileDeathSortingOrder);
    seconds(0.5f);
    // 450 degrees a second for half a second is 225 degrees.
    EXPECT_NEAR(normal->object().localRotation(), 450 * 0.5f, 10) << "counter-clockwise";
    EXPECT_NEAR(pile->object().localRotation(), 0, 1e-3f);
    EXPECT_NEAR(pile->object().localScale().y, 0.6f, 0.01f);
    EXPECT_LT(y(pile), 0) << "made dynamic, it falls through the floor";
    EXPECT_LT(y(normal), 0);
    // Together with the half second above this makes 2.1 s, just past the 2 s removal.
    seconds(1.6f);
    EXPECT_FALSE(normalObj) << "gone 2 s after dying";
    EXPECT_FALSE(pileObj);
}

TEST_F(LegacyTest, ASolidTrapKillsAWalker) {
    itemStore();
    camera({0, 0});
    floor(-20, 20);
    // The trap stands on the floor from x -3.5 to -2.5. Heading left from 0 at 2 units a second,
    // the walker meets it after roughly a second, well within the two seconds run.
    block({-3, 0.25f}, {1, 0.5f}, "Trap");
    Enemy* e = walker({0, 0.5f}, ENUM_ENEMY_TYPE::ENEMY_NORMAL);
    seconds(2);
    EXPECT_TRUE(e->isDie);
}

// The hero's contact check has no rule for these walkers: touching one does nothing.
TEST_F(LegacyTest, TouchingAWalkerNeitherHurtsTheHeroNorStompsIt) {
    itemStore();
    camera({0, 0});
    floor(-20, 20);
    spawnHero({-2, 0});
    Enemy* e = walker({0, 0.5f}, ENUM_ENEMY_TYPE::ENEMY_NORMAL);
    // The walker closes the 2 units to the hero within about a second, so 1.5 s is long enough for
    // them to touch.
    seconds(1.5f);
    EXPECT_FALSE(heroHurt());
    EXPECT_FALSE(e->isDie);
}

// ---- the bat generator

TEST_F(LegacyTest, TheGeneratorWaitsUntilSeenThenKeepsAheadOfTheHeroAndLetsBatsOut) {
    floor(-30, 60);
    spawnHero({0, 0});
    eng::SceneObject* genObj = rt.instantiate(*prototype("EnemyGen"), eng::Vec2{-20, 6});
    auto* gen = genObj->get<EnemyGen>();
    eng::OrthoCamera* cam = camera({0, 3});
    // Four seconds is longer than the 3 s between bats, so a timer that ran while unseen would
    // already have let one out.
    seconds(4);
    EXPECT_FALSE(gen->isActive);
    EXPECT_NEAR(x(gen), -20, 1e-3f);
    EXPECT_TRUE(rt.findComponents<BatEnemy>().empty());

    cam->object().setPosition(eng::Vec2{-18, 3});
    frames(2);
    ASSERT_TRUE(gen->isActive);
    // The view moves away again: having been seen once, the generator stays active off screen.
    cam->object().setPosition(eng::Vec2{0, 3});
    seconds(1);
    EXPECT_NEAR(x(gen), -20 + 4.5f, 0.2f) << "drifts toward its place at 4.5 a second";
    EXPECT_TRUE(rt.findComponents<BatEnemy>().empty());
    // 3.05 s since waking, just past the first release, so the bat has had no time to fly far from
    // the release point.
    seconds(2.05f);
    std::vector<BatEnemy*> bats = rt.findComponents<BatEnemy>();
    ASSERT_EQ(bats.size(), 1u) << "the first bat at 3 s";
    EXPECT_EQ(bats[0]->m_DistanceBeginAttack, EnemyGen::kReleasedBatWakeDistance);
    EXPECT_NEAR(
        eng::Vec2::distance(bats[0]->object().position2(), gen->m_PositionBulletBegin->position2()),
        0, 0.5f)
        << "out at its release point";
    rt.destroy(&bats[0]->object());  // before it reaches the hero
    // This brings the total to 5.85 s, short of the second release at 6 s; the 0.2 s after it
    // crosses that mark. By then the generator has also covered the 25 units from -20 to 5, which
    // take about 5.6 s at 4.5 a second.
    seconds(2.8f);
    EXPECT_TRUE(rt.findComponents<BatEnemy>().empty());
    seconds(0.2f);
    EXPECT_EQ(rt.findComponents<BatEnemy>().size(), 1u) << "the next 3 s later";
    EXPECT_NEAR(x(gen), hero->object().position().x + 5, 0.5f) << "arrived 5 ahead";
    EXPECT_NEAR(y(gen), 6, 1e-3f);
}

TEST_F(LegacyTest, TheGeneratorRestsWhileTheHeroIsDeadAndStopsAtWalls) {
    floor(-30, 60);
    block({5, 6}, {1, 4});  // a wall between the generator and its place
    spawnHero({8, 0});
    auto* gen = rt.instantiate(*prototype("EnemyGen"), eng::Vec2{0, 5})->get<EnemyGen>();
    camera({3, 3});
    seconds(2);
    ASSERT_TRUE(gen->isActive);
    // The wall's left face is at x 4.5, and the limit allows 0.1 of slack. Unhindered, two seconds
    // would have carried the generator to 9 on its way to 13, which is 5 ahead of the hero.
    EXPECT_LT(x(gen) + 2 * gen->myWidth, 4.6f) << "held at the wall";
    hero->isDie = true;
    const float at = x(gen);
    const float timer = gen->time;
    // Two of the 3 s had already run, so four more would release a bat if the timer were not held.
    seconds(4);
    EXPECT_NEAR(x(gen), at, 1e-3f);
    EXPECT_NEAR(gen->time, timer, 1e-3f);
    EXPECT_TRUE(rt.findComponents<BatEnemy>().empty());
}

// ---- fire

TEST_F(LegacyTest, TheFireBarTurnsClockwiseWithItsFlamesAndBurnsTheHero) {
    floor(-10, 10);
    spawnHero({0, 0});
    auto* fire = rt.instantiate(*prototype("EnemyFire"), eng::Vec2{0, 3.3f})->get<EnemyFire>();
    eng::SceneObject* tip = fire->object().find("Flame5");
    ASSERT_NE(tip, nullptr);
    frames(1);
    const float from = fire->object().localRotation();
    seconds(0.5f);
    // 75 degrees in half a second is 150 a second; the angle falls because clockwise is negative.
    EXPECT_NEAR(fire->object().localRotation() - from, -75, 2);
    EXPECT_GT(tip->position().x, 0.5f) << "the bar's tip swung to the right of the hub";
    EXPECT_FALSE(heroHurt());
    // After 1.3 s the bar has turned about 195 degrees, so it has swept past straight down,
    // reached at 180 degrees after 1.2 s.
    seconds(0.8f);  // pointing down through the hero
    EXPECT_TRUE(heroHurt());
}

// A turn takes 2.4 s: one roar each, heard only while the bar is on screen.
TEST_F(LegacyTest, TheFireBarRoarsOnceATurnWhileSeen) {
    struct Case {
        eng::Vec2 camera;
        int roars;
    };
    for (const Case& c : {Case{{0, 3}, 2}, Case{{60, 3}, 0}}) {
        SCOPED_TRACE(c.camera.x);
        eng::OrthoCamera* view = camera(c.camera);
        eng::SceneObject* bar = rt.instantiate(*prototype("EnemyFire"), eng::Vec2{0, 3.3f});
        frames(1);
        // Cleared after the first frame, so sounds from spawning or from the previous case are not
        // counted. Five seconds hold two full turns of 2.4 s.
        eng::Audio::clearRecord();
        seconds(5.f);
        EXPECT_EQ(played("_soundFireBar"), c.roars);
        // The bar and its camera both go before the next case; a camera left at x 0 would keep the
        // second bar in view.
        rt.destroy(bar);
        rt.destroy(&view->object());
        frames(1);
    }
}

TEST_F(LegacyTest, TheFireballLeapsEveryIntervalComesBackToRestAndBurnsTheHero) {
    floor(-10, 10);
    auto* ball = rt.instantiate(*prototype("EnemyFireJump"), eng::Vec2{0, 1})->get<EnemyFireJump>();
    frames(1);
    // Just short of the 3 s interval, so the ball must not have moved yet.
    seconds(2.9f);
    EXPECT_NEAR(y(ball), 1, 1e-3f) << "waits in place";
    float top = 1;
    for (int i = 0; i < int(2.9f / kDt); ++i) {
        frame(held);
        top = std::max(top, y(ball));
    }
    // The height of a throw at 9 units a second under gravity 9.81 is 81 / 19.62, about 4.13. Up
    // and down takes about 1.8 s, so a leap begun at 3 s is over before this loop ends near 5.8 s.
    EXPECT_NEAR(top - 1, 9 * 9 / (2 * 9.81f), 0.3f);
    EXPECT_TRUE(ball->resting());
    EXPECT_NEAR(y(ball), 1, 1e-3f) << "back where it leapt from";
    // Leap after leap the same height.
    top = 1;
    for (int i = 0; i < int(3 / kDt); ++i) {
        frame(held);
        top = std::max(top, y(ball));
    }
    EXPECT_NEAR(top - 1, 9 * 9 / (2 * 9.81f), 0.3f);

    // The hero stands on a shelf whose top is at 3.5, above the ball's start at 1 and below its
    // peak of about 5.1, so the ball has to rise through the shelf to burn him. The 3.5 s run
    // outlasts one interval.
    block({2.5f, 3.25f}, {2, 0.5f});
    spawnHero({2.5f, 3.5f});
    ball->object().setPosition(eng::Vec2{2.5f, 1});
    seconds(3.5f);
    EXPECT_TRUE(heroHurt());
}

}  // namespace
}  // namespace hero_test

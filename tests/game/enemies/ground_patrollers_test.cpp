// The ground patrollers as the content makes them (recipe, graph, sensors): the snail's shell,
// the turtle's ice, the pig's mood and the slime's blobs.

#include <gtest/gtest.h>

#include "engine/render/ortho_camera.h"
#include "engine/render/render_system.h"
#include "game/enemies/AngryPigEnemy.h"
#include "game/enemies/BulletEnemyCommond.h"
#include "game/enemies/SlimeEnemy.h"
#include "game/enemies/SnailEnemy.h"
#include "game/enemies/TurtleEnemy.h"
#include "tests/game/enemies/enemy_fixture.h"

using namespace enemy_test;
using eng::Vec2;

namespace {

// Drives walking enemies built from their recipes through hits, kicks, ledges and walls, and
// checks how their states, facing, speed and sounds answer. A test lays a floor, makes an enemy,
// writes its content values and runs two frames, since walkers need to have been on screen before
// they move. After that it delivers shots through getAttack and touches or stomps through
// getAndSetAttack, whose return value tells what the contact did to the hero. Half-second runs
// between hits let the hit animation finish before the next state is read. Tests with several
// cases spread them along x or destroy the enemy after each one.
struct PatrollersTest : EnemyWorld {
    void SetUp() override {
        EnemyWorld::SetUp();
        // Walkers wait until they have been on screen: a wide view sees every test's floor.
        eng::RenderSystem::ensure();
        camera = rt.create("camera");
        camera->add<eng::OrthoCamera>()->size = 12;
    }
    // Kept so that a test whose lanes spread too far for one view can move the camera along with
    // them.
    eng::SceneObject* camera = nullptr;

    // Returns null after a recorded failure when the recipe does not exist. EXPECT is used because
    // googletest's ASSERT macros need a function returning void.
    template <class T>
    T* make(const char* recipe, Vec2 feet, int beginDirection = -1) {
        eng::SceneObject* proto = eng::Recipes::prototype(recipe);
        EXPECT_NE(proto, nullptr) << recipe;
        if (!proto) return nullptr;
        eng::SceneObject* o = rt.instantiate(*proto, feet);
        // Written to the new instance before its first step and not to the prototype, so later
        // enemies from the same recipe are unaffected.
        o->get<EntityDataATypeObject>()->beginDirection = beginDirection;
        return o->get<T>();
    }
    static std::string state(Entity* e) { return e->anim->currentState(); }
    static float x(Entity* e) { return e->object().position().x; }
};

// Names for the third argument of getAndSetAttack, the side on which the hero stands. The second
// argument tells a stomp from a side touch and the fourth is star power.
constexpr bool kHeroOnItsRight = true, kHeroOnItsLeft = false;

// ---- the snail

TEST_F(PatrollersTest, TheFirstStompSendsASnailIntoItsShellAndTheSecondKillsIt) {
    // Health 1 and 2 must behave alike: with 1, a one-point stomp would already kill if health
    // decided.
    for (float health : {1.f, 2.f}) {
        SCOPED_TRACE(health);
        floor(-30, 30);
        auto* snail = make<SnailEnemy>("SnailEnemy", {health * 10, 0});
        snail->object().get<EntityDataATypeObject>()->maxHealth = health;
        rt.run(2, kDt);
        eng::Audio::clearRecord();

        EXPECT_EQ(snail->getAndSetAttack(1, kTop, kHeroOnItsLeft, false), Entity::kStompLanded);
        seconds(0.5f);
        EXPECT_FALSE(snail->isDie) << "health does not decide: the first stomp only hides it";
        EXPECT_TRUE(snail->isFreeze);
        EXPECT_EQ(state(snail), "IsFreeze");
        const float rest = x(snail);
        seconds(0.5f);
        EXPECT_FLOAT_EQ(x(snail), rest) << "a resting shell stays put";

        EXPECT_EQ(snail->getAndSetAttack(1, kTop, kHeroOnItsLeft, false), Entity::kStompLanded);
        EXPECT_TRUE(snail->isDie);
        // One sound per stomp. The record was cleared after the snail had started, so nothing
        // earlier is counted.
        EXPECT_EQ(sounds(),
                  (std::vector<std::string>{"_soundJumpHeadEnemy", "_soundJumpHeadEnemy"}));
        rt.destroy(&snail->object());
        rt.run(1, kDt);
    }
}

TEST_F(PatrollersTest, AKickSendsTheShellAwayFromTheHeroAndARollingShellHurtsOnANewTouch) {
    struct Case {
        int facing;
        bool heroOnItsRight;
        int rollsTo;
    };
    // Both facings are paired with both hero sides to show that the roll direction depends on the
    // hero's side alone: hero on the right gives -1, on the left +1.
    const Case cases[] = {{-1, kHeroOnItsRight, -1},
                          {+1, kHeroOnItsRight, -1},
                          {-1, kHeroOnItsLeft, +1},
                          {+1, kHeroOnItsLeft, +1}};
    float at = -40;
    floor(-50, 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.facing) + (c.heroOnItsRight ? " hero right" : " hero left"));
        at += 20;
        auto* snail = make<SnailEnemy>("SnailEnemy", {at, 0}, c.facing);
        rt.run(2, kDt);
        EXPECT_EQ(snail->getAndSetAttack(1, kSide, c.heroOnItsRight, false), Entity::kHurtsHero)
            << "a walking snail hurts from the side";
        snail->getAttack(1);  // a shot hides it too
        seconds(0.5f);
        ASSERT_EQ(state(snail), "IsFreeze");
        EXPECT_EQ(snail->getAndSetAttack(1, kSide, c.heroOnItsRight, false), Entity::kHarmless);
        EXPECT_EQ(snail->facingDirection, c.rollsTo);
        const float start = x(snail);
        rt.run(6, kDt);
        EXPECT_EQ(state(snail), "IsRoll");
        // Six frames make 0.1 s, and 0.8 x 8 is 6.4 units per second, so the shell should have
        // moved 0.64 units away from the hero.
        EXPECT_NEAR(x(snail) - start, c.rollsTo * 0.8f * 8 * 6 * kDt, 0.02f) << "8 x Speed";
        // The touch comes from the side opposite the kick, so it counts as a new one and hurts,
        // where the kick itself was harmless.
        EXPECT_EQ(snail->getAndSetAttack(1, kSide, !c.heroOnItsRight, false), Entity::kHurtsHero);
        rt.destroy(&snail->object());
        rt.run(1, kDt);
    }
}

TEST_F(PatrollersTest, ARollingShellKnocksOutOnlyEnemiesTaggedEnemyWithAnEntity) {
    floor(-20, 20);
    // Rolling right from -10, the shell would meet the untagged enemy at -7, then the crate at
    // -5.5 and last the tagged enemy at -4.
    auto* snail = make<SnailEnemy>("SnailEnemy", {-10, 0}, +1);
    EnemyCommond* victim = enemy({-4, 0});
    EnemyCommond* untagged = enemy({-7, 0});
    untagged->object().setTag("Untagged");
    eng::SceneObject* crate = block({-5.5f, 0.4f}, {0.6f, 0.8f}, kEnemy, "crate");
    crate->setTag("Enemy");  // on the layer and tagged, but no entity
    rt.run(2, kDt);
    snail->getAttack(1);
    seconds(0.5f);
    snail->getAndSetAttack(1, kSide, kHeroOnItsLeft, false);
    // Cleared after the kick, so that the final check hears only what the rolling shell causes.
    eng::Audio::clearRecord();
    // At 6.4 units per second this allows about 3.8 units, enough to reach the untagged enemy 3
    // units away but not the victim 6 units away.
    seconds(0.6f);
    EXPECT_FALSE(untagged->isDie);
    EXPECT_FALSE(victim->isDie);
    // Blocked by the crate and the untagged one, it turns at neither (they are not walls):
    // take them away and let it reach the tagged enemy.
    rt.destroy(crate);
    rt.destroy(&untagged->object());
    seconds(1.f);
    EXPECT_TRUE(victim->isDie);
    EXPECT_EQ(sounds(), std::vector<std::string>{"_soundJumpHeadEnemy"});
}

TEST_F(PatrollersTest, ARollingShellRollsOffLedgesAndTurnsAtWallsAndTraps) {
    struct Case {
        const char* what;
        int layer;  // of the block ahead; -1: a ledge
        bool turns;
    };
    const Case cases[] = {{"ledge", -1, false}, {"wall", kGround, true}, {"trap", kTrap, true}};
    float at = -60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        at += 30;
        floor(at - 8, at + 4);
        // The block's left face is at at + 4, exactly where the floor ends, so the shell meets it
        // before it could fall.
        if (c.layer >= 0) block({at + 4.5f, 1}, {1, 2}, c.layer, c.what);
        auto* snail = make<SnailEnemy>("SnailEnemy", {at, 0}, +1);
        rt.run(2, kDt);
        snail->getAttack(1);
        seconds(0.5f);
        snail->getAndSetAttack(1, kSide, kHeroOnItsLeft, false);
        // A free roll covers about 9.6 units in this time. The ledge, 4 ahead, is passed after
        // some 0.6 s, which leaves most of a second to fall. A shell that turned comes back about
        // 5.6 units and is still on the floor, which reaches 8 behind its start.
        seconds(1.5f);
        if (c.turns) {
            EXPECT_EQ(snail->facingDirection, -1);
            EXPECT_FALSE(snail->isDie) << "a trap ahead turns it before it touches it";
        } else {
            EXPECT_LT(snail->object().position().y, -1) << "fell off";
        }
    }
}

TEST_F(PatrollersTest, AShellDiesOfAStompOrAShotRollingOrNotAndTwoShotsKillASnail) {
    struct Case {
        const char* what;
        bool kicked;
        bool stomp;
    };
    // Crosses resting or rolling with shot or stomped. In all four the shell has already been
    // hidden by a first shot, so the next hit has to kill.
    const Case cases[] = {{"resting, shot", false, false},
                          {"resting, stomped", false, true},
                          {"rolling, shot", true, false},
                          {"rolling, stomped", true, true}};
    float at = -60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        at += 30;
        floor(at - 10, at + 10);
        auto* snail = make<SnailEnemy>("SnailEnemy", {at, 0});
        rt.run(2, kDt);
        snail->getAttack(1);  // the first shot
        seconds(0.5f);
        EXPECT_FALSE(snail->isDie);
        if (c.kicked) {
            snail->getAndSetAttack(1, kSide, kHeroOnItsLeft, false);
            // Three frames put the kicked shell in motion before the second hit, so the rolling
            // cases differ from the resting ones.
            rt.run(3, kDt);
        }
        if (c.stomp)
            EXPECT_EQ(snail->getAndSetAttack(1, kTop, kHeroOnItsLeft, false), Entity::kStompLanded);
        else
            snail->getAttack(1);
        EXPECT_TRUE(snail->isDie);
    }
}

// ---- the turtle

TEST_F(PatrollersTest, ATurtleHurtsAStompingHeroAndDiesOnlyOfStarPower) {
    floor(-10, 10);
    auto* turtle = make<TurtleEnemy>("TurtleEnemy", {0, 0});
    rt.run(2, kDt);
    EXPECT_EQ(turtle->getAndSetAttack(1, kTop, kHeroOnItsLeft, false), Entity::kHurtsHero);
    EXPECT_EQ(turtle->getAndSetAttack(1, kSide, kHeroOnItsRight, false), Entity::kHurtsHero);
    // Still at its recipe's full 2 after a stomp and a side touch, so neither contact cost it any
    // health.
    EXPECT_FLOAT_EQ(turtle->currentHealth, 2);
    EXPECT_TRUE(sounds().empty());
    // The same stomp as the first one, except that the last argument turns star power on. It comes
    // last because it kills the turtle.
    EXPECT_EQ(turtle->getAndSetAttack(1, kTop, kHeroOnItsLeft, true), Entity::kHarmless);
    EXPECT_TRUE(turtle->isDie);
    EXPECT_EQ(sounds(), std::vector<std::string>{"_soundEnemygetDameFromStarEffect"});
}

TEST_F(PatrollersTest, ATurtleAtOneHealthFreezesAtTheFirstShotAndDiesAtTheSecond) {
    floor(-10, 10);
    auto* turtle = make<TurtleEnemy>("TurtleEnemy", {0, 0});
    // With 1 health, a one-point shot would kill if damage were counted as usual, so surviving it
    // shows that the first shot is handled separately.
    turtle->object().get<EntityDataATypeObject>()->maxHealth = 1;
    rt.run(2, kDt);
    turtle->getAttack(1);
    EXPECT_FALSE(turtle->isDie) << "the first shot only freezes";
    EXPECT_TRUE(turtle->isFreeze);
    seconds(0.5f);
    EXPECT_EQ(state(turtle), "IsFreeze");
    const float still = x(turtle);
    seconds(1.f);
    EXPECT_FLOAT_EQ(x(turtle), still);
    // The checks fall 0.5, 1.5 and 2.5 s after the shot: iced at the first, unmoved up to the
    // second and sliding by the third.
    seconds(1.f);
    EXPECT_EQ(state(turtle), "IsRoll") << "after standing iced, it slides";
    turtle->getAttack(1);
    EXPECT_TRUE(turtle->isDie);
}

// ---- the pig

TEST_F(PatrollersTest, AStompMakesTheCalmPigAngryAndTwiceAsFastAndTheNextKillsIt) {
    floor(-30, 30);
    auto* pig = make<AngryPigEnemy>("AngryPigEnemy", {0, 0}, +1);
    rt.run(2, kDt);
    const float speed = pig->data().Speed;
    float before = x(pig);
    // Thirty frames are half a second, so the calm pig covers half its Speed, and once angry the
    // same span must give twice that distance.
    rt.run(30, kDt);
    EXPECT_NEAR(x(pig) - before, speed * 0.5f, 0.05f) << "calm";
    EXPECT_EQ(pig->getAndSetAttack(1, kTop, kHeroOnItsLeft, false), Entity::kStompLanded);
    // The hit state is brief: it shows one frame after the stomp and has given way to the angry
    // run half a second later.
    rt.run(1, kDt);
    EXPECT_EQ(state(pig), "IsHit1");
    seconds(0.5f);
    EXPECT_EQ(state(pig), "IsRun2");
    before = x(pig);
    rt.run(30, kDt);
    EXPECT_NEAR(x(pig) - before, 2 * speed * 0.5f, 0.05f) << "angry";
    EXPECT_EQ(pig->getAndSetAttack(1, kTop, kHeroOnItsLeft, false), Entity::kStompLanded);
    EXPECT_TRUE(pig->isDie);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"_soundJumpHeadEnemy", "_soundJumpHeadEnemy"}));
}

TEST_F(PatrollersTest, ACalmPigPausesAtEveryTurnEvenWhenItMayFallAndAnAngryPigNever) {
    struct Case {
        const char* what;
        bool angry;
        bool mayFall;
        bool wall;  // else a ledge
    };
    const Case cases[] = {{"calm at a ledge", false, false, false},
                          {"calm at a ledge, IsFallGround", false, true, false},
                          {"calm at a wall", false, false, true},
                          {"angry at a ledge", true, false, false},
                          {"angry at a wall", true, false, true}};
    float at = -100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        at += 30;
        // The ledge is 2 ahead of the pig and the wall, where there is one, 1.5 ahead, so in the
        // wall cases the wall is met first.
        floor(at - 10, at + 2);
        if (c.wall) wallRightOf(at + 1.5f);
        // The lanes run from -70 to 50, so the view follows to let each pig be seen and start
        // walking.
        camera->setPosition(Vec2{at, 0});
        auto* pig = make<AngryPigEnemy>("AngryPigEnemy", {at, 0}, +1);
        pig->object().get<EntityDataATypeObject>()->IsFallGround = c.mayFall;
        rt.run(2, kDt);
        if (c.angry) {
            // A single hit is enough to make the pig angry, and the wait lets the hit state pass.
            pig->getAttack(1);
            seconds(0.5f);
        }
        bool paused = false, turned = false;
        // Watches for up to three seconds and stops on the frame where the facing flips, so that
        // the position taken next is the turning point.
        for (int i = 0; i < 180 && !turned; ++i) {
            rt.run(1, kDt);
            turned = pig->facingDirection == -1;
        }
        ASSERT_TRUE(turned);
        EXPECT_NEAR(pig->object().position().y, 0, 0.05f) << "still on its floor";
        const float atTurn = x(pig);
        // A third of a second is long enough for a running pig to leave the spot, so having moved
        // less than 0.0001 means it is pausing.
        rt.run(20, kDt);
        paused = std::abs(x(pig) - atTurn) < 1e-4f;
        EXPECT_EQ(paused, !c.angry);
        EXPECT_EQ(state(pig), c.angry ? "IsRun2" : "IsIDE1");
        if (!c.angry) {
            seconds(1.f);
            EXPECT_EQ(state(pig), "IsRun1") << "the pause ends";
        }
    }
}

// ---- the slime

TEST_F(PatrollersTest, ASlimeDropsItsFirstBlobHalfASecondToSevenTenthsAfterItStartsWalking) {
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        // The seed fixes the random delay, so a failing case can be repeated exactly.
        eng::Random::seed(seed);
        floor(-20, 20);
        auto* slime = make<SlimeEnemy>("SlimeEnemy", {float(seed) * 8 - 20, 0});
        int frames = 0;
        // The cap of 120 frames, two seconds, is well beyond the longest expected delay and keeps
        // the loop finite.
        while (rt.findComponents<SlimeBullet>().empty() && frames < 120) {
            rt.run(1, kDt);
            ++frames;
        }
        // Frame 1 starts it walking, frame 2 is its first step (the visibility wait).
        const float walked = (frames - 1) * kDt;
        EXPECT_GE(walked, 0.5f - 1e-3f);
        // A blob can appear only on a frame boundary, so a delay of 0.7 s may show up to one frame
        // late. A drop on frame 37, for example, counts as 36 steps, or 0.6 s.
        EXPECT_LE(walked, 0.7f + kDt);
        SlimeBullet* blob = rt.findComponents<SlimeBullet>().front();
        EXPECT_NEAR(blob->object().position().x, slime->myParticle->object().position().x, 0.1f)
            << "dropped at its dust point";
        // The blob goes together with its slime, because the next seed's loop waits for the first
        // blob found in the world.
        rt.destroy(&slime->object());
        rt.destroy(&blob->object());
        rt.run(1, kDt);
    }
}

TEST_F(PatrollersTest, ASlimeNotYetOnScreenDropsNothing) {
    floor(90, 110);
    auto* slime = make<SlimeEnemy>("SlimeEnemy", {100, 0});
    // Nearly three times the longest first delay of 0.7 s, so a slime that was walking would have
    // dropped something by now.
    seconds(2);
    EXPECT_FALSE(slime->isActive);
    EXPECT_TRUE(rt.findComponents<SlimeBullet>().empty());
}

}  // namespace

// The rock's split and the bunny's jumps, each from its own recipe and graph.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/enemies/BunnyEnemy.h"
#include "game/enemies/RockEnemy.h"
#include "tests/game/enemies/enemy_kinds_fixture.h"

using namespace enemy_test;
using eng::Vec2;

namespace {

// Checks how a rock splits when hit and when a bunny decides to jump. The rock tests spawn one
// rock, hit it through getAndSetAttack() for a touch by the hero or getAttack() for a shot, let
// time pass and then look at whatever rocks exist. A split adds rocks to the world and starts a
// short pause in which hits do nothing, so tests wait before hitting again. The bunny tests build
// a piece of ground and watch for a jump or a turn.
constexpr float kBigWidth = 1.2f, kBigHeight = 1.0f;  // the recipe's collider

struct RocksTest : EnemyKindWorld {
    // The list is a snapshot. A split or a death makes it out of date, so tests fetch it again
    // after running frames.
    std::vector<RockEnemy*> living() {
        std::vector<RockEnemy*> out;
        for (RockEnemy* r : rt.findComponents<RockEnemy>())
            if (!r->isDie) out.push_back(r);
        return out;
    }
    static Vec2 colliderSize(RockEnemy* r) { return r->get<eng::BoxCollision>()->size; }
};

// ---- the rock

TEST_F(RocksTest, ABigRockTakesSevenHitsStompsOrShotsAndOnlyStompsSound) {
    for (bool stomps : {true, false}) {
        SCOPED_TRACE(stomps ? "stomps" : "shots");
        // The passes stand 60 apart on floors reaching 25 to either side. living() looks at the
        // whole world, so the second pass relies on the first having left no rock alive.
        const float at = stomps ? 0 : 60;
        floor(at - 25, at + 25);
        watch({at, 0}, 20);
        spawn<RockEnemy>("RockEnemy", {at, 0});
        rt.run(2, kDt);
        // Cleared after the spawn so that the record holds just what the hits cause.
        eng::Audio::clearRecord();
        int hits = 0;
        // The limit of 10 ends the loop even if the rocks never run out.
        while (!living().empty() && hits < 10) {
            // the biggest first: after three hits, four small rocks
            std::vector<RockEnemy*> candidates = living();
            // Levels count up as rocks get smaller, so the lowest level is the biggest rock. The
            // order of hits is then fixed: one big, two medium, four small, which makes 1 + 2 + 4
            // = 7.
            RockEnemy* r =
                *std::min_element(candidates.begin(), candidates.end(),
                                  [](auto* a, auto* b) { return a->level() < b->level(); });
            if (stomps)
                EXPECT_EQ(r->getAndSetAttack(1, kTop, false, false), Entity::kStompLanded);
            else
                r->getAttack(1);
            ++hits;
            // Longer than the pause after a split; with a shorter wait the next hit would be
            // ignored and the count would go wrong.
            seconds(0.6f);
            if (hits == 1) {
                // two medium halves at 3 units a second, facing away from each other
                std::vector<RockEnemy*> halves = living();
                ASSERT_EQ(halves.size(), 2u);
                EXPECT_EQ(halves[0]->facingDirection, -halves[1]->facingDirection);
                for (RockEnemy* h : halves) {
                    EXPECT_EQ(h->level(), RockEnemy::kMedium);
                    EXPECT_FLOAT_EQ(h->data().Speed, 3);
                    // The collider shrinks in the ratio 32 to 38: 1.2 wide becomes about 1.01 and
                    // 1.0 high about 0.84.
                    EXPECT_NEAR(colliderSize(h).x, kBigWidth * 32 / 38, 1e-4f);
                    EXPECT_NEAR(colliderSize(h).y, kBigHeight * 32 / 38, 1e-4f);
                    EXPECT_EQ(state(h), "IsRun2");
                }
            }
            // By now the big rock and both medium ones have been split, leaving four small rocks
            // and nothing larger.
            if (hits == 3) {
                std::vector<RockEnemy*> rocks = living();
                ASSERT_EQ(rocks.size(), 4u);
                int small = 0;
                for (RockEnemy* r : rocks)
                    if (r->level() == RockEnemy::kSmall) {
                        ++small;
                        EXPECT_FLOAT_EQ(r->data().Speed, 4);
                        // 1.2 * 22 / 38 is about 0.69. The size is taken from the big rock's, not
                        // from the medium one's.
                        EXPECT_NEAR(colliderSize(r).x, kBigWidth * 22 / 38, 1e-4f)
                            << "both halves take the small size";
                    }
                EXPECT_EQ(small, 4);
            }
        }
        EXPECT_EQ(hits, 7);
        const size_t stompSounds =
            std::count(sounds().begin(), sounds().end(), std::string("_soundJumpHeadEnemy"));
        EXPECT_EQ(stompSounds, stomps ? 7u : 0u);
        // Equal totals mean that no other sound was recorded, so the pass with shots has to be
        // silent.
        EXPECT_EQ(sounds().size(), stompSounds);
    }
}

TEST_F(RocksTest, TheHalvesWalkApartWithoutStackingAndOneLandingIsOneStomp) {
    floor(-20, 20);
    watch({0, 0});
    RockEnemy* rock = spawn<RockEnemy>("RockEnemy", {0, 0});
    rt.run(2, kDt);
    ASSERT_EQ(rock->getAndSetAttack(1, kTop, false, false), Entity::kStompLanded);
    rt.run(1, kDt);
    std::vector<RockEnemy*> halves = living();
    ASSERT_EQ(halves.size(), 2u);
    // The new half may appear under the hero's feet: the same landing does not stomp it, nor
    // the hit half again, whichever way it touches.
    for (RockEnemy* h : halves) {
        EXPECT_EQ(h->getAndSetAttack(1, kTop, false, false), Entity::kHarmless);
        EXPECT_EQ(h->getAndSetAttack(1, kSide, true, false), Entity::kHarmless);
        // A shot gives no result to check; that it did nothing either shows below, where there are
        // still two halves.
        h->getAttack(1);
    }
    seconds(1.f);
    halves = living();
    ASSERT_EQ(halves.size(), 2u) << "nothing split during the pause";
    // The search promises no left-to-right order, so the halves are sorted by x before their
    // facings are compared.
    std::sort(halves.begin(), halves.end(), [](auto* a, auto* b) { return x(a) < x(b); });
    EXPECT_EQ(halves[0]->facingDirection, -1);
    EXPECT_EQ(halves[1]->facingDirection, +1);
    for (RockEnemy* h : halves) EXPECT_NEAR(y(h), 0, 0.05f) << "side by side on the floor";
    const float gap = x(halves[1]) - x(halves[0]);
    seconds(0.5f);
    // They walk apart at 3 units a second each, so half a second widens the gap by 2 * 3 * 0.5 =
    // 3.
    EXPECT_NEAR(x(halves[1]) - x(halves[0]) - gap, 2 * 3 * 0.5f, 0.05f) << "3 units/s each";
    // once the moment has passed, a landing stomps again
    EXPECT_EQ(halves[0]->getAndSetAttack(1, kTop, false, false), Entity::kStompLanded);
}

TEST_F(RocksTest, ASideTouchHurtsAndStarPowerKillsWithoutASplit) {
    struct Case {
        const char* what;
        bool top, star;
        int result;
        bool dies;
    };
    // Star power kills from either side without hurting the hero. A plain side touch hurts the
    // hero and leaves the rock whole.
    const Case cases[] = {{"side", kSide, false, Entity::kHurtsHero, false},
                          {"star from the side", kSide, true, Entity::kHarmless, true},
                          {"star from above", kTop, true, Entity::kHarmless, true}};
    float at = -40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        at += 30;
        floor(at - 10, at + 10);
        watch({at, 0});
        RockEnemy* rock = spawn<RockEnemy>("RockEnemy", {at, 0});
        rt.run(2, kDt);
        eng::Audio::clearRecord();
        EXPECT_EQ(rock->getAndSetAttack(1, c.top, true, c.star), c.result);
        seconds(0.6f);
        EXPECT_EQ(rock->isDie, c.dies);
        // Counts dead rocks too, so the killed rock itself makes the one. The cases are 30 apart,
        // which keeps rocks from earlier ones outside the range of 10.
        int near = 0;
        for (RockEnemy* r : rt.findComponents<RockEnemy>()) near += std::abs(x(r) - at) < 10;
        EXPECT_EQ(near, 1) << "no copy";
        EXPECT_EQ(sounds(), c.star ? std::vector<std::string>{"_soundJumpHeadEnemy"}
                                   : std::vector<std::string>{});
        if (!c.dies) {
            EXPECT_EQ(rock->level(), RockEnemy::kBig);
        }
    }
}

TEST_F(RocksTest, ARockKilledOutrightFallsWhole) {
    // A box bumped from below, a shell or a trap call Die(): the hit state is entered dying.
    floor(-10, 10);
    watch({0, 0});
    RockEnemy* rock = spawn<RockEnemy>("RockEnemy", {0, 0});
    rt.run(2, kDt);
    rock->Die();
    seconds(0.5f);
    // Looks for rocks in any condition, since the dying one would be missing from living(). A
    // split would have made it two.
    EXPECT_EQ(rt.findComponents<RockEnemy>().size(), 1u);
    EXPECT_EQ(rock->level(), RockEnemy::kBig);
}

TEST_F(RocksTest, ARockPlacedSmallerStartsWithItsSizesCollider) {
    struct Case {
        int level;
        float scale;
        const char* state;
    };
    // The scales are the same 32/38 and 22/38 that a split gives, so a rock placed at level 3 is
    // as wide as one split twice, about 0.69.
    const Case cases[] = {{1, 1, "IsRun"}, {2, 32.f / 38, "IsRun2"}, {3, 22.f / 38, "IsRun3"}};
    float at = -40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        at += 20;
        floor(at - 5, at + 5);
        watch({at, 0});
        RockEnemy* rock = spawn<RockEnemy>("RockEnemy", {at, 0});
        // The record's maxHealth picks the starting level and has to be written before the rock's
        // first frame, here straight after the spawn.
        rock->ownData()->maxHealth = float(c.level);
        seconds(0.5f);
        EXPECT_EQ(rock->level(), c.level);
        EXPECT_NEAR(colliderSize(rock).x, kBigWidth * c.scale, 1e-4f);
        EXPECT_EQ(state(rock), c.state);
        EXPECT_NEAR(y(rock), 0, 0.05f) << "the smaller collider still stands on its feet";
    }
}

// The wall sensor sits at the front of whatever size the rock is: every size walks up to the
// wall and turns the same short way from it.
TEST_F(RocksTest, EverySizeTurnsAtItsOwnFrontNearAWall) {
    float at = -40;
    for (int level : {RockEnemy::kBig, RockEnemy::kMedium, RockEnemy::kSmall}) {
        SCOPED_TRACE(level);
        at += 20;
        floor(at - 6, at + 6);
        // Each wall stands 3 units to the left of the rock's starting place, and the cases are 20
        // apart.
        const float wall = at - 3;
        wallLeftOf(wall);
        watch({at, 0});
        RockEnemy* rock = spawn<RockEnemy>("RockEnemy", {at, 0});
        rock->ownData()->maxHealth = float(level);
        float nearest = 1e9f;
        for (int i = 0; i < int(3 / kDt); ++i) {
            rt.run(1, kDt);
            // Distance from the collider's left side to the wall's face. Half of the rock's own
            // width is taken off, so the limits below suit each size. The smallest value over the
            // 3 s is kept.
            nearest = std::min(nearest, x(rock) - colliderSize(rock).x / 2 - wall);
        }
        ASSERT_EQ(rock->level(), level);
        // Allows a slight overlap at contact.
        EXPECT_GT(nearest, -0.02f) << "never inside the wall";
        EXPECT_LT(nearest, 0.3f) << "turned short of the wall";
        EXPECT_GT(rock->facingDirection, 0) << "turned";
    }
}

TEST_F(RocksTest, ASplitAgainstAWallKeepsBothHalvesOutOfIt) {
    floor(-10, 10);
    wallLeftOf(-3);
    watch({0, 0});
    // facing the wall, touching it
    RockEnemy* rock = spawn<RockEnemy>("RockEnemy", {-3 + kBigWidth / 2 + 0.01f, 0});
    rt.run(2, kDt);
    // The rock's centre is at -3 + 0.6 + 0.01 = -2.39, so its left side is 0.01 from the wall and
    // there is no room for a half on that side.
    rock->getAttack(1);
    seconds(0.6f);
    for (RockEnemy* h : living()) {
        EXPECT_GT(x(h) - colliderSize(h).x / 2, -3 - 0.02f);
        EXPECT_NEAR(y(h), 0, 0.05f);
    }
}

// ---- the bunny

struct BunnyTest : EnemyKindWorld {};

TEST_F(BunnyTest, ItJumpsWhereItCanLandAndTurnsWhereItCannot) {
    // The bunny faces right, 1.2 from its floor's edge or a wall's face at x = at.
    enum Ahead { kGapThenGround, kGapThenNothing, kLowStep, kHighWall, kFlat };
    struct Case {
        const char* what;
        Ahead ahead;
        bool jumps, turns;
    };
    // No case expects both a jump and a turn, and the flat floor expects neither.
    const Case cases[] = {{"gap, ground beyond", kGapThenGround, true, false},
                          {"gap, nothing within reach", kGapThenNothing, false, true},
                          {"step of one unit", kLowStep, true, false},
                          {"wall of three units", kHighWall, false, true},
                          {"flat floor", kFlat, false, false}};
    float base = -100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        base += 40;
        const float at = base + 1.2f;
        // For the two gap cases the floor stops at x = at; for the others it runs on under the
        // step or the wall.
        floor(base - 5, c.ahead == kGapThenGround || c.ahead == kGapThenNothing ? at : at + 10);
        // Leaves a gap 1 unit wide.
        if (c.ahead == kGapThenGround) floor(at + 1, at + 10);
        // Leaves a gap 3 units wide, too far for the bunny, although there is ground on the other
        // side.
        if (c.ahead == kGapThenNothing) floor(at + 3, at + 10);
        // Centred 5 ahead and 10 wide, so the step begins right at x = at and its top is at 1.
        if (c.ahead == kLowStep) block({at + 5, 0.5f}, {10, 1});
        if (c.ahead == kHighWall) block({at + 0.5f, 1.5f}, {1, 3});
        watch({base, 0});
        auto* bunny = spawn<BunnyEnemy>("BunnyEnemy", {base, 0}, +1);
        bool jumped = false, turned = false;
        // Stops at the first reaction, so a turn made later, after landing, does not count. On the
        // flat floor it runs the full 50 frames to show that nothing happens.
        for (int i = 0; i < 50 && !jumped && !turned; ++i) {
            rt.run(1, kDt);
            jumped = state(bunny) == "IsJump";
            turned = bunny->facingDirection == -1;
        }
        EXPECT_EQ(jumped, c.jumps);
        EXPECT_EQ(turned, c.turns);
        if (c.jumps) {
            seconds(1.5f);
            EXPECT_EQ(state(bunny), "IsRun") << "landed";
            // The far ground begins at at + 1, so being past it means that the gap was cleared.
            EXPECT_GT(x(bunny), at + 1) << "beyond the gap or on the step";
            EXPECT_NEAR(y(bunny), c.ahead == kLowStep ? 1 : 0, 0.05f);
        }
    }
}

TEST_F(BunnyTest, InTheAirItNeitherJumpsNorTurnsAtLedgesButTurnsAtWalls) {
    for (bool wall : {false, true}) {
        SCOPED_TRACE(wall ? "wall ahead" : "open air");
        const float at = wall ? 40 : 0;
        floor(at - 3, at + 3);  // far below
        // The wall's face is 0.4 ahead of the bunny and it spans heights 7 to 13, so it is still
        // beside the bunny as it falls from 9.
        if (wall) block({at + 0.9f, 10}, {1, 6});
        watch({at, 8});
        auto* bunny = spawn<BunnyEnemy>("BunnyEnemy", {at, 9}, +1);
        // A tenth of a second, in which the bunny is still far above the floor. With no ground
        // under its front it would turn if the ledge rule held in the air.
        rt.run(6, kDt);
        EXPECT_EQ(state(bunny), "IsRun");
        EXPECT_FALSE(bunny->IsFallGround);
        EXPECT_EQ(bunny->facingDirection, wall ? -1 : 1);
    }
}

TEST_F(BunnyTest, ItsDustPlaysOnlyWhileItRuns) {
    floor(-10, 10);
    watch({0, 0});
    auto* bunny = spawn<BunnyEnemy>("BunnyEnemy", {0, 0});
    rt.run(2, kDt);
    EXPECT_TRUE(bunny->myParticle->isPlaying());
    bunny->MysetParamAnim("IsJump");
    // Checked without running a frame, so the change of state itself must stop the dust.
    EXPECT_FALSE(bunny->myParticle->isPlaying());
}

}  // namespace

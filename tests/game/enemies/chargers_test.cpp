// The chargers and ambushers, each from its own recipe and graph: chicken, rhino, ghost,
// chameleon and radish.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/physics/queries.h"
#include "game/enemies/ChameleonEnemy.h"
#include "game/enemies/ChickenEnemy.h"
#include "game/enemies/EnemyRino.h"
#include "game/enemies/GhostEnemy.h"
#include "game/enemies/RadishEnemy.h"
#include "tests/game/enemies/enemy_kinds_fixture.h"

using namespace enemy_test;
using eng::Vec2;

namespace {

struct ChargersTest : EnemyKindWorld {
    // Speed over the next frame, units per second.
    float rate(const Entity* e) {
        float before = x(e);
        rt.run(1, kDt);
        return (x(e) - before) / kDt;
    }
};

// ---- chicken

TEST_F(ChargersTest, AChickenSeesTheHeroBehindTurnsDashesAtFiveTimesSpeedAndIdlesAtTheLedge) {
    floor(-6, 10);
    watch({0, 0});
    eng::SceneObject* h = hero({-2, 0.6f});
    auto* c = spawn<ChickenEnemy>("ChickenEnemy", {2, 0}, +1);
    ASSERT_TRUE(runUntilState(c, "IsAttack", 10)) << "the hero 4 behind, within its sight";
    rt.run(1, kDt);
    EXPECT_EQ(c->facingDirection, -1) << "turned to the hero in its first dash frame";
    rt.destroy(h);  // the dash goes on without the hero in sight
    // The frame above, these 28 and the one inside rate() make 30 frames, or 0.5 s of dashing, by
    // which time the full 5 units a second must be reached.
    rt.run(28, kDt);
    EXPECT_NEAR(rate(c), -5.f, 0.05f) << "5 x Speed after 0.5 s";
    ASSERT_TRUE(runUntilState(c, "IsIDE", 120));
    EXPECT_EQ(c->facingDirection, +1) << "turned away from the ledge";
    EXPECT_GT(x(c), -6);
    float at = x(c);
    rt.run(30, kDt);
    EXPECT_EQ(state(c), "IsIDE");
    EXPECT_FLOAT_EQ(x(c), at) << "idles in place";
    EXPECT_NEAR(y(c), 0, 0.05f);
}

// ---- rhino

TEST_F(ChargersTest, AChargeAtALedgeEndsInALookAroundForTheRhinoButNotForTheGenericWalker) {
    for (bool rhino : {true, false}) {
        SCOPED_TRACE(rhino ? "rhino" : "walker");
        float at = rhino ? 0 : 40;
        floor(at - 10, at + 2);
        Entity* e = rhino ? static_cast<Entity*>(spawn<EnemyRino>("EnemyRino", {at - 3, 0}, +1))
                          : walker({at - 3, 0}, +1);
        // Both kinds get the same setting, so the different endings come from the kind of enemy
        // and not from its record.
        e->entityData->IsFallGround = true;
        watch({at, 0});
        rt.run(2, kDt);
        // No hero is there to provoke a charge, so the test starts one by hand, setting the
        // graph's boolean and its current state together. The enemy then has 5 units of floor
        // ahead and 2.5 s to cross them.
        e->MysetParamAnim("IsAttack");
        e->anim->play("IsAttack");
        rt.run(150, kDt);
        if (rhino) {
            EXPECT_EQ(state(e), "IsFindEnemy");
            EXPECT_EQ(e->facingDirection, -1) << "turned at the ledge";
            EXPECT_NEAR(y(e), 0, 0.05f) << "still on the floor";
        } else {
            EXPECT_LT(y(e), -1) << "charged off the ledge";
        }
    }
}

TEST_F(ChargersTest, AWalkingRhinoTurnsAtALedgeButRunsIntoATrapAhead) {
    for (bool trap : {false, true}) {
        SCOPED_TRACE(trap ? "trap" : "ledge");
        float at = trap ? 40 : 0;
        floor(at - 10, at + 2);
        watch({at, 0});
        auto* r = spawn<EnemyRino>("EnemyRino", {at - 2, 0}, +1);
        // The rhino can be destroyed during the 3.5 s of the trap case, which would leave r
        // dangling. The reference turns empty instead, so that branch reads it and only the ledge
        // branch uses r.
        const eng::Ref<EnemyRino> alive(r);
        // A low trap within the wall ray's reach: the walking rhino does not look for traps.
        if (trap) block({at - 0.5f, 0.45f}, {0.4f, 0.1f}, kTrap, "spikes");
        seconds(3.5f);
        if (trap) {
            // A dead enemy is removed 2 s after it dies: gone or dying, it walked on.
            EXPECT_TRUE(!alive.get() || alive->isDie) << "walked on into the spikes";
        } else {
            EXPECT_EQ(r->facingDirection, -1) << "turned at the ledge";
            EXPECT_NEAR(y(r), 0, 0.05f);
        }
    }
}

TEST_F(ChargersTest, ARhinoBouncesOffAWallThudsAndTurnsThreeTimesHalfASecondApart) {
    floor(-10, 10);
    wallLeftOf(-6);
    watch({-3, 0});
    auto* r = spawn<EnemyRino>("EnemyRino", {-2, 0}, -1);
    rt.run(2, kDt);
    r->MysetParamAnim("IsAttack");
    r->anim->play("IsAttack");
    ASSERT_TRUE(runUntilState(r, "IsHitWall", 180));
    rt.run(1, kDt);
    EXPECT_EQ(r->rb->velocity().x, 2) << "hops back, away from the wall";
    EXPECT_EQ(sounds().back(), "_soundBrickStone");
    ASSERT_TRUE(runUntilState(r, "IsFindEnemy", 60));
    EXPECT_EQ(r->rb->velocity(), Vec2(0, 0)) << "still once the bounce is over";
    double entered = eng::gameClock().time();
    std::vector<double> turns;
    // Taken after the state is entered, so only turns made while looking around count. They should
    // come at about 0.5, 1 and 1.5 s, within two frames. The loop ends when the rhino leaves the
    // state; its 150 frames are only a cap.
    int facing = r->facingDirection;
    for (int i = 0; i < 150 && state(r) == "IsFindEnemy"; ++i) {
        rt.run(1, kDt);
        if (r->facingDirection != facing) turns.push_back(eng::gameClock().time() - entered);
        facing = r->facingDirection;
    }
    ASSERT_EQ(turns.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(turns[i], 0.5 * (i + 1), 2 * kDt);
    EXPECT_EQ(state(r), "IsRun");
}

// ---- ghost

TEST_F(ChargersTest, AGhostIsSolidTwoSecondsThenIntangibleForOneAndAHalfThenSolidWithGravity3) {
    floor(-20, 20);
    watch({0, 0});
    auto* g = spawn<GhostEnemy>("GhostEnemy", {0, 0});
    auto* box = g->get<eng::BoxCollision>();
    // Asks the physics world, not the component, whether something on the enemy layer is there,
    // 0.4 above the feet. That is what the hero and the shots would meet.
    auto solidHere = [&] {
        return eng::Physics::overlapPoint(g->object().position2() + Vec2{0, 0.4f},
                                          eng::LayerMask::of(kEnemy)) != nullptr;
    };
    seconds(1.9f);
    EXPECT_EQ(state(g), "IsRun");
    EXPECT_TRUE(solidHere());
    ASSERT_TRUE(runUntilState(g, "IsNone", 60)) << "fades out after 2 s of running";
    float walked = x(g);
    rt.run(2, kDt);
    EXPECT_FALSE(box->enabled());
    EXPECT_FALSE(solidHere()) << "the hero and the shots pass through";
    // With its box off the ghost has no floor to stand on. Without gravity it stays level and does
    // not drop through.
    EXPECT_FLOAT_EQ(g->rb->gravityScale, 0);
    EXPECT_NE(x(g), walked) << "it keeps walking";
    double intangibleFrom = eng::gameClock().time();
    ASSERT_TRUE(runUntilState(g, "IsAppear", 120));
    // The clock was read two frames after the ghost had faded, so the measured time comes out a
    // little short. Three frames, or 0.05 s, of slack cover that.
    EXPECT_NEAR(eng::gameClock().time() - intangibleFrom, 1.5, 3 * kDt);
    rt.run(1, kDt);
    EXPECT_TRUE(box->enabled());
    EXPECT_FLOAT_EQ(g->rb->gravityScale, 3);
    EXPECT_TRUE(runUntilState(g, "IsRun", 60));
    EXPECT_NEAR(y(g), 0, 0.05f) << "glided level and stands on the floor again";
}

// ---- chameleon

TEST_F(ChargersTest, TheTongueStrikesOnceAtAThirdOfASecondInsideItsCircle) {
    struct Case {
        const char* name;
        float leaveAt;  // seconds into the attack the hero steps away (< 0: stays)
        int hurts;
    };
    // The strike falls at about a third of a second. Leaving at 0.3 s is just early enough to
    // escape, while leaving at 0.4 s comes after the hit, so the count is 1 as if the hero had
    // stayed.
    const Case cases[] = {
        {"stays", -1, 1}, {"leaves at 0.3 s", 0.3f, 0}, {"leaves at 0.4 s", 0.4f, 1}};
    int lane = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        float at = 40.f * lane++;
        floor(at - 5, at + 5);
        watch({at, 0});
        heroHurts = 0;
        auto* c = spawn<ChameleonEnemy>("ChameleonEnemy", {at, 0});
        eng::SceneObject* h = hero({c->playerCheck->position().x - 0.1f, 0.6f});
        ASSERT_TRUE(runUntilState(c, "IsAttack", 20));
        int firstHurt = -1;
        for (int i = 0; i < 29; ++i) {  // the attack's 0.5 s
            if (k.leaveAt >= 0 && i * kDt >= k.leaveAt) h->setPosition(Vec2{at - 4, 0.6f});
            int before = heroHurts;
            rt.run(1, kDt);
            if (heroHurts != before && firstHurt < 0) firstHurt = i;
        }
        EXPECT_EQ(heroHurts, k.hurts) << "once in the attack, whether the hero stays or not";
        if (k.hurts) {
            // firstHurt counts from 0, so the hit is timed at the end of its frame: 20 gives 21 /
            // 60 = 0.35 s. A frame and a half of slack accepts 20 to 22 frames.
            EXPECT_NEAR((firstHurt + 1) * kDt, 0.35f, 1.5f * kDt);
        }
        h->setPosition(Vec2{at - 4, 0.6f});
        rt.run(2, kDt);
        EXPECT_EQ(state(c), "IsRun") << "walks on once the strike clip is over";
        EXPECT_EQ(heroHurts, k.hurts);
        h->setPosition(Vec2{at - 4, 0.6f});
    }
}

TEST_F(ChargersTest, TheTongueNeverHurtsADeadHeroNorAfterTheLevelIsOver) {
    for (bool dead : {true, false}) {
        SCOPED_TRACE(dead ? "hero dead" : "level won");
        float at = dead ? 0 : 40;
        floor(at - 5, at + 5);
        watch({at, 0});
        heroHurts = 0;
        // Exactly one of the two flags is set in each pass, so either has to be enough by itself.
        // The attack must still start, and the 0.6 s below outlasts its 0.5 s.
        heroDead = dead;
        levelOver = !dead;
        auto* c = spawn<ChameleonEnemy>("ChameleonEnemy", {at, 0});
        hero({c->playerCheck->position().x - 0.1f, 0.6f});
        ASSERT_TRUE(runUntilState(c, "IsAttack", 20));
        seconds(0.6f);
        EXPECT_EQ(heroHurts, 0);
    }
}

// ---- radish

TEST_F(ChargersTest, ARadishFliesItsEllipseFromOneAndAHalfRightOfItsPlaceFacingTheCentre) {
    auto* r = spawn<RadishEnemy>("RadishEnemy", {3, 5});
    rt.run(1, kDt);
    EXPECT_NEAR(x(r), 4.5f, 1e-4f);
    EXPECT_NEAR(y(r), 5.f, 1e-4f);
    float top = 5, bottom = 5;
    // 250 frames are 4.17 s, just under the 4.19 s of a full round, so both the top and the bottom
    // of the ellipse are passed.
    for (int i = 0; i < 250; ++i) {
        rt.run(1, kDt);
        top = std::max(top, y(r));
        bottom = std::min(bottom, y(r));
        float cx = x(r) - 3;
        // Near the middle the facing is changing sides, so a band of 0.1 around it is not checked.
        if (std::abs(cx) > 0.1f) {
            EXPECT_EQ(r->facingDirection, cx > 0 ? -1 : +1) << "faces the centre at " << cx;
        }
    }
    EXPECT_NEAR(top - 5, 0.75f, 0.01f);
    EXPECT_NEAR(5 - bottom, 0.75f, 0.01f);
    EXPECT_NEAR(2 * std::numbers::pi / RadishEnemy::kAngularSpeed, 4.19, 0.01);
    // 251 frames at 1.5 radians a second come to 6.275, a little less than 2 pi. The first frame
    // already counts, although the radish was still placed at angle 0 after it.
    EXPECT_NEAR(r->flightAngle(), 251 * kDt * 1.5f, 1e-3f);
}

// Its ellipse never dips into the floor: placed on it or just above, the radish flies clear of
// it; placed high, the ellipse is its place's.
TEST_F(ChargersTest, ARadishPlacedNearTheFloorFliesAboveIt) {
    struct Case {
        float placedAt, lowest;
    };
    // The ellipse reaches 0.75 below its centre. Placed at 2 it dips to 1.25 and is left alone;
    // placed at 0 or 0.4 it would go below the floor's top at 0, so it is lifted until its lowest
    // point just meets it.
    const Case cases[] = {{0, 0}, {0.4f, 0}, {2, 1.25f}};
    float at = -40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placedAt);
        at += 20;
        floor(at - 5, at + 5);
        auto* r = spawn<RadishEnemy>("RadishEnemy", {at, c.placedAt});
        float bottom = 1e9f;
        for (int i = 0; i < 300; ++i) {
            rt.run(1, kDt);
            bottom = std::min(bottom, y(r));
        }
        EXPECT_NEAR(bottom, c.lowest, 0.02f);
    }
}

TEST_F(ChargersTest, AStompedRadishDropsAndRunsForGoodAndASecondStompKillsIt) {
    floor(-10, 10);
    watch({0, 2});
    auto* r = spawn<RadishEnemy>("RadishEnemy", {0, 3});
    rt.run(10, kDt);
    // The first stomp counts as landed but only ends the flight. Gravity 3 a frame later shows
    // that the radish is now falling.
    EXPECT_EQ(r->getAndSetAttack(1, /*top=*/true, false, false), Entity::kStompLanded);
    rt.run(1, kDt);
    EXPECT_FLOAT_EQ(r->rb->gravityScale, 3);
    seconds(1.5f);
    EXPECT_EQ(state(r), "IsRun");
    EXPECT_NEAR(y(r), 0, 0.05f) << "landed";
    float at = x(r);
    seconds(0.5f);
    EXPECT_NE(x(r), at) << "runs";
    EXPECT_EQ(state(r), "IsRun") << "never flies again";
    EXPECT_EQ(r->getAndSetAttack(1, true, false, false), Entity::kStompLanded);
    EXPECT_TRUE(r->isDie);
}

}  // namespace

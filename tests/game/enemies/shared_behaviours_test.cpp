// The generic state behaviours, driven through the walker's own graph and recipe.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/animator/animator.h"
#include "game/enemies/SharedEnemyBehaviours.h"
#include "tests/game/enemies/enemy_fixture.h"

using namespace enemy_test;
using eng::Vec2;

namespace {

// Checks the state behaviours that enemies share by letting a generic walker run its own state
// graph on a purpose-built floor. Most tests spawn a walker, run one frame so that it has started,
// then use enter() to put it into the state under test. From there they step frame by frame and
// read state, facing, velocity and position. Where one test covers two variants, they stand far
// apart so that neither walker can meet the other's floor.
struct SharedBehavioursTest : EnemyWorld {
    // Puts a started walker straight into one state, as its boolean would lead it there.
    void enter(EnemyCommond* w, const std::string& state) {
        w->MysetParamAnim(state);
        w->anim->play(state);
    }
    float x(EnemyCommond* w) { return w->object().position().x; }
};

// The record's IsFallGround flag decides alone: the walker starts 1 unit from the edge in both
// passes, with the same speed and facing.
TEST_F(SharedBehavioursTest, ARunnerTurnsAtALedgeUnlessItsRecordLetsItFall) {
    for (bool mayFall : {false, true}) {
        SCOPED_TRACE(mayFall ? "may fall" : "keeps to the floor");
        float at = mayFall ? 20 : 0;
        floor(at - 3, at + 3);
        EnemyCommond* w = walker({at + 2, 0}, +1);
        w->entityData->IsFallGround = mayFall;
        seconds(3);
        if (mayFall) {
            EXPECT_LT(w->object().position().y, -1) << "walked off the end";
        } else {
            EXPECT_NEAR(w->object().position().y, 0, 0.05f);
            EXPECT_LT(x(w), at + 3) << "still on the floor";
            EXPECT_EQ(w->facingDirection, -1) << "turned at the ledge";
        }
    }
}

TEST_F(SharedBehavioursTest, ATrapAheadTurnsARunnerButNotACharger) {
    for (bool charging : {false, true}) {
        SCOPED_TRACE(charging ? "charger" : "runner");
        float at = charging ? 20 : 0;
        floor(at - 5, at + 5);
        EnemyCommond* w = walker({at, 0}, +1);
        // One frame first, because the block below is placed from the wall sensor's position.
        rt.run(1, kDt);
        if (charging) enter(w, "IsAttack");
        // The trap's face 0.1 ahead of the right-front sensor: within the wall ray's reach.
        block({w->wallCheck->position().x + 0.1f + 0.5f, 0.5f}, {1, 1}, kTrap, "spikes");
        rt.run(1, kDt);
        // Both walkers notice the trap; the difference lies in the reaction. The charger sees it
        // and keeps its facing.
        EXPECT_TRUE(w->isDetectingTrap);
        EXPECT_EQ(w->facingDirection, charging ? +1 : -1);
    }
}

TEST_F(SharedBehavioursTest, AChargeSpeedsUpForHalfASecondThenRunsAtThreeTimesSpeed) {
    floor(-5, 40);
    EnemyCommond* w = walker({0, 0}, +1, /*speed=*/1);
    rt.run(1, kDt);
    enter(w, "IsAttack");
    // Measures by running a frame itself, so each call also moves the clock on by one. The 14
    // frames below plus this one make the 15 of a quarter second.
    auto rate = [&] {
        float before = x(w);
        rt.run(1, kDt);
        return (x(w) - before) / kDt;
    };
    rt.run(14, kDt);
    // Halfway through the ramp the walker has half of the full 3 units a second, so the speed
    // grows evenly.
    EXPECT_NEAR(rate(), 1.5f, 0.05f) << "0.25 s in";
    rt.run(15, kDt);
    EXPECT_NEAR(rate(), 3.f, 0.01f) << "0.5 s in";
    rt.run(30, kDt);
    EXPECT_NEAR(rate(), 3.f, 0.01f) << "and no faster";
    EXPECT_EQ(w->anim->currentState(), "IsAttack");
}

TEST_F(SharedBehavioursTest, AChargerTurnsBackAtALedgeAndKeepsItsSpeed) {
    floor(-10, 1);
    EnemyCommond* w = walker({-3, 0}, +1);
    rt.run(1, kDt);
    enter(w, "IsAttack");
    auto* charge = w->anim->getBehaviour<AttackBehavior>();
    ASSERT_NE(charge, nullptr);
    // The limit of 3 s makes a charger that never turns fail the assertion instead of looping
    // forever. The 4 units to the edge take about 1.6 s: 0.75 units during the half-second ramp,
    // the rest at 3 a second.
    int frames = 0;
    while (w->facingDirection == +1 && frames++ < 180) rt.run(1, kDt);
    ASSERT_EQ(w->facingDirection, -1) << "turned at the ledge";
    // The behaviour reads 1 at full charge while the walker covers 3 units a second. Had the turn
    // restarted the ramp, both this and the rate below would be lower.
    EXPECT_FLOAT_EQ(charge->currentSpeed(), 1) << "full speed kept";
    EXPECT_EQ(w->anim->currentState(), "IsAttack");
    float before = x(w);
    rt.run(1, kDt);
    EXPECT_NEAR((x(w) - before) / kDt, -3.f, 0.01f);
}

TEST_F(SharedBehavioursTest, TheWallBounceHopsAwayFromTheFacingAndStopsOnLeaving) {
    for (int facing : {-1, +1}) {
        SCOPED_TRACE(facing);
        float at = facing * 20.f;
        floor(at - 5, at + 5);
        EnemyCommond* w = walker({at, 0}, facing);
        rt.run(1, kDt);
        enter(w, "IsHitWall");
        rt.run(1, kDt);
        // The sideways part is opposite to the facing: a walker facing -1 gets (2, 5), one facing
        // +1 gets (-2, 5). The facing itself stays as it was.
        EXPECT_EQ(w->rb->velocity(), Vec2(-2.f * facing, 5)) << "set on entering";
        EXPECT_EQ(w->facingDirection, facing);
        int frames = 0;
        while (w->anim->currentState() == "IsHitWall" && frames++ < 120) rt.run(1, kDt);
        EXPECT_EQ(w->anim->currentState(), "IsFindEnemy");
        EXPECT_EQ(w->rb->velocity(), Vec2(0, 0)) << "cleared on leaving";
    }
}

TEST_F(SharedBehavioursTest, LookingAroundTurnsThreeTimesThenPatrols) {
    floor(-5, 5);
    EnemyCommond* w = walker({0, 0}, -1);
    rt.run(1, kDt);
    enter(w, "IsFindEnemy");
    auto* look = w->anim->getBehaviour<FindPlayerBehaviour>();
    ASSERT_NE(look, nullptr);
    float startX = x(w);
    std::vector<double> turnTimes;
    int facing = w->facingDirection;
    // The state is taken up in the next frame, so the turn times are counted from the end of that
    // frame.
    double entered = eng::gameClock().time() + kDt;
    for (int i = 0; i < 120 && w->anim->currentState() == "IsFindEnemy"; ++i) {
        rt.run(1, kDt);
        // A turn is seen as a change of facing between two frames, which is why the allowance
        // below is one and a half frames.
        if (w->facingDirection != facing) turnTimes.push_back(eng::gameClock().time() - entered);
        facing = w->facingDirection;
        if (w->anim->currentState() == "IsFindEnemy") {
            EXPECT_FLOAT_EQ(x(w), startX);
        }
    }
    ASSERT_EQ(turnTimes.size(), 3u);
    // The turns are due at 0.5, 1.0 and 1.5 s.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(turnTimes[i], 0.5 * (i + 1), kDt * 1.5);
    EXPECT_EQ(w->anim->currentState(), "IsRun") << "asked for right after the third turn";
    EXPECT_EQ(look->turnsDone(), 3);
}

TEST_F(SharedBehavioursTest, LookingAroundWithTheHeroAheadWindsUpAtOnce) {
    floor(-5, 5);
    hero({-2, 0.6f});
    EnemyCommond* w = walker({0, 0}, -1);
    rt.run(1, kDt);
    w->anim->getBehaviour<FindPlayerBehaviour>();  // made before entering, as in play
    enter(w, "IsFindEnemy");
    rt.run(1, kDt);
    // A single frame is enough, far short of the half second before a first turn.
    EXPECT_EQ(w->anim->currentState(), "IsWaitingAttack");
    EXPECT_EQ(w->facingDirection, -1) << "no turn";
    EXPECT_EQ(w->anim->getBehaviour<FindPlayerBehaviour>()->turnsDone(), 0);
}

TEST_F(SharedBehavioursTest, ADyingChargerNoLongerMovesUnderItsCharge) {
    floor(-5, 40);
    EnemyCommond* w = walker({0, 0}, +1);
    rt.run(1, kDt);
    enter(w, "IsAttack");
    // 40 frames are past the half-second ramp, so the walker dies at full speed. A charge that
    // went on would carry it about 1 unit in the 20 frames below.
    rt.run(40, kDt);
    w->Die();
    float at = x(w);
    rt.run(20, kDt);
    EXPECT_NEAR(x(w), at, 1e-3f);
}

// The whole generic cycle on a floor between two walls, the hero standing ahead.
TEST_F(SharedBehavioursTest, TheGenericWalkerRunsWindsUpChargesBouncesLooksAroundAndGoesOn) {
    floor(-8, 8);
    wallLeftOf(-6);
    wallRightOf(6);
    hero({-3, 0.6f});
    EnemyCommond* w = walker({2, 0}, -1);
    std::vector<std::string> states;
    for (int i = 0; i < 60 * 8; ++i) {
        rt.run(1, kDt);
        const std::string& s = w->anim->currentState();
        // Keeps just the changes of state, so a state lasting many frames is listed once.
        if (states.empty() || states.back() != s) states.push_back(s);
    }
    std::vector<std::string> cycle{"IsRun", "IsWaitingAttack", "IsAttack", "IsHitWall",
                                   "IsFindEnemy"};
    // At least six entries are needed, since the checks below copy the first five and then read
    // states[5].
    ASSERT_GE(states.size(), cycle.size() + 1) << ::testing::PrintToString(states);
    EXPECT_EQ(std::vector<std::string>(states.begin(), states.begin() + 5), cycle)
        << ::testing::PrintToString(states);
    // Looking around ends in a patrol when nobody is seen and in a wind-up when the hero is ahead,
    // and the position after the bounce may lead to either.
    EXPECT_TRUE(states[5] == "IsRun" || states[5] == "IsWaitingAttack") << states[5];
    EXPECT_FALSE(w->isDie);
    EXPECT_GT(x(w), -6) << "stayed inside the walls";
    EXPECT_LT(x(w), 6);
}

}  // namespace

#include "engine/tween/path_mover.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/levels/levels_classes.h"
#include "engine/levels/map_builder.h"
#include "engine/physics/physics_classes.h"
#include "engine/render/render_classes.h"
#include "engine/tween/tween_classes.h"

using namespace eng;

namespace {
constexpr float kDt = 0.1f;

struct PathFixture : ::testing::Test {
    Runtime rt;
    PathMover* mover = nullptr;
    std::vector<int> reached;
    void SetUp() override {
        mover = rt.create("saw")->add<PathMover>();
        // 0 -> 1 -> 2 -> 3, segments of 2, 1 and 1 units: 4 units at speed 2 = 2 s.
        mover->setPoints({{0, 0}, {2, 0}, {2, 1}, {3, 1}});
        mover->speed = 2;
        mover->onWaypoint = [this](int i) { reached.push_back(i); };
    }
    Vec2 at() const { return mover->object().position2(); }
};

void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}
}  // namespace

TEST_F(PathFixture, ReportsEveryWaypointInOrderFromZero) {
    rt.frame(kDt);  // starts at point 0 (reported) and moves 0.2
    EXPECT_EQ(reached, (std::vector<int>{0}));
    expectNear(at(), {0.2f, 0});
    rt.run(9, kDt);
    EXPECT_EQ(reached, (std::vector<int>{0, 1}));
    rt.run(10, kDt);
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3}));
    expectNear(at(), {3, 1});
    EXPECT_TRUE(mover->isComplete());

    // A long frame passes several waypoints: each one still reported, in order.
    reached.clear();
    mover->play();
    rt.frame(0.3f);  // 0.6 u
    rt.frame(0.3f);  // 1.2 u
    rt.frame(0.3f);  // 1.8 u
    rt.frame(0.3f);  // 2.4 u: waypoint 1 passed
    rt.frame(0.3f);  // 3.0 u: waypoint 2
    rt.frame(0.3f);  // 3.6 u
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
    rt.clock().setTimeScale(4);  // 1.2 s of game time in one frame
    rt.frame(0.3f);
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(PathFixture, YoyoReportsTheWayBackAndRestartReportsTheStartAgain) {
    mover->loops = 2;
    mover->loopMode = LoopMode::Yoyo;
    rt.run(41, kDt);
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3, 2, 1, 0}));
    expectNear(at(), {0, 0});

    reached.clear();
    mover->loopMode = LoopMode::Restart;
    mover->play();
    rt.run(41, kDt);
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));

    // A closed path comes back to its start, reported as waypoint 0 once per lap.
    reached.clear();
    mover->setPoints({{0, 0}, {1, 0}, {1, 1}}, true);
    mover->duration = 1;
    mover->play();
    rt.run(21, kDt);
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
}

TEST_F(PathFixture, PauseHoldsTheObjectAndResumeGoesOn) {
    rt.run(5, kDt);
    mover->pause();
    Vec2 held = at();
    rt.run(30, kDt);
    expectNear(at(), held);
    EXPECT_FALSE(mover->isPlaying());
    mover->resume();
    rt.run(15, kDt);
    EXPECT_TRUE(mover->isComplete());
    expectNear(at(), {3, 1});

    // A mover that waits for play().
    auto* idle = rt.create("idle")->add<PathMover>();
    idle->playOnLoad = false;
    idle->setPoints({{5, 5}, {6, 5}});
    rt.run(5, kDt);
    EXPECT_EQ(idle->object().position2(), (Vec2{0, 0}));
    EXPECT_EQ(idle->lastWaypoint(), -1);
}

// The rail is laid out in a Tiled map: a polyline, and the mover's object property naming it.
TEST(PathMoverMap, FollowsThePolylineItsObjectPropertyNames) {
    registerPhysicsClasses();
    registerRenderClasses();
    registerLevelsClasses();
    registerTweenClasses();
    Runtime rt;
    auto loaded =
        MapBuilder::loadFile(LEAPLING_SOURCE_DIR "/tests/engine/tween/fixtures/rail.tmj", nullptr);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    auto* saw = rt.findComponent<PathMover>();
    ASSERT_TRUE(saw);
    ASSERT_TRUE(saw->path);
    const std::vector<Vec2>& pts = saw->points();
    ASSERT_EQ(pts.size(), 4u);
    EXPECT_EQ(pts, saw->path->points);
    EXPECT_NEAR(pts[1].x - pts[0].x, 4, 1e-4f);  // 64 px = 4 units
    EXPECT_NEAR(pts[2].y - pts[1].y, 2, 1e-4f);  // y up
    std::vector<int> reached;
    saw->onWaypoint = [&](int i) { reached.push_back(i); };
    rt.run(75, kDt);  // 10 units at 2 u/s: there in 5 s, and 2 s back to waypoint 2
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3, 2}));
    EXPECT_TRUE(saw->isPlaying());
}

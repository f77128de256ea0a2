#include <gtest/gtest.h>

#include "path_fixture.h"

using namespace eng;
using namespace path_test;

namespace {

// True when the straight segment a-b passes through the box (sampled finely).
bool crosses(Vec2 a, Vec2 b, const Box& box) {
    for (int i = 0; i <= 200; ++i)
        if (box.holds(lerp(a, b, static_cast<float>(i) / 200.f))) return true;
    return false;
}

}  // namespace

TEST_F(PathWorld, CellsUnderSolidShapesAreBlockedAndTheirNeighboursOpen) {
    const WalkGrid& g = grid->cells();
    ASSERT_EQ(g.columns, 12);
    ASSERT_EQ(g.rows, 8);
    for (int x = 0; x < 12; ++x) EXPECT_FALSE(g.isWalkable({x, 0})) << x;
    for (int y = 1; y <= 4; ++y) {
        EXPECT_FALSE(g.isWalkable({5, y})) << y;
        // Touching the wall's side is not overlapping it.
        EXPECT_TRUE(g.isWalkable({4, y})) << y;
        EXPECT_TRUE(g.isWalkable({6, y})) << y;
    }
    EXPECT_TRUE(g.isWalkable({5, 5}));
    EXPECT_EQ(grid->cellAt({5.5f, 3}), (Cell{5, 3}));
    EXPECT_EQ(grid->centerOf({5, 3}), (Vec2{5.5f, 3.5f}));
}

TEST_F(PathWorld, OnlyStaticSolidsOfTheBlockingLayersBlock) {
    // A trigger, a moving body and a decoration, each alone in a cell of open air.
    solid({1.5f, 6.5f}, {0.8f, 0.8f})->get<BoxCollision>()->isTrigger = true;
    SceneObject* crate = solid({3.5f, 6.5f}, {0.8f, 0.8f});
    crate->add<PhysicsBody>()->gravityScale = 0;
    solid({7.5f, 6.5f}, {0.8f, 0.8f}, kDeco);
    SceneObject* ledge = solid({9.5f, 6.5f}, {0.8f, 0.8f});
    const WalkGrid& g = grid->cells();
    EXPECT_TRUE(g.isWalkable({1, 6}));
    EXPECT_TRUE(g.isWalkable({3, 6}));
    EXPECT_TRUE(g.isWalkable({7, 6}));
    EXPECT_FALSE(g.isWalkable({9, 6}));

    // The scan is kept until rebuild(): a shape that goes away frees its cell then.
    rt.destroy(ledge);
    rt.frame(0.02f);
    EXPECT_FALSE(grid->cells().isWalkable({9, 6}));
    grid->rebuild();
    EXPECT_TRUE(grid->cells().isWalkable({9, 6}));
}

TEST_F(PathWorld, EmptySizeCoversTheLevelAndClearanceKeepsCellsBesideShapesClosed) {
    // No size: the floor and wall (0..12 x 0..5) grown by two cells each way. Scanned first,
    // before anything else has asked the physics world a question.
    PathGrid* level = rt.create("LevelGrid")->add<PathGrid>();
    level->blockingLayers = Layers::mask("Ground");
    EXPECT_NEAR(level->origin().x, -2, 1e-4f);
    EXPECT_NEAR(level->origin().y, -2, 1e-4f);
    EXPECT_EQ(level->cells().columns, 16);
    EXPECT_EQ(level->cells().rows, 9);
    EXPECT_FALSE(level->cells().isWalkable({7, 4}));  // the wall's cell (5, 2)

    grid->clearance = 0.5f;
    EXPECT_FALSE(grid->cells().isWalkable({4, 2}));
    EXPECT_FALSE(grid->cells().isWalkable({4, 1}));
    EXPECT_TRUE(grid->cells().isWalkable({3, 2}));
}

// The level's camera area reaches far above its highest ledge: a flyer up there is on the
// default grid and finds its way down.
TEST_F(PathWorld, EmptySizeReachesTheLevelsCameraArea) {
    constexpr int kCameraArea = 16;
    Layers::setName(kCameraArea, "CameraArea");
    solid({6, 10}, {12, 20}, kCameraArea)->get<BoxCollision>()->isTrigger = true;
    PathGrid* level = rt.create("LevelGrid")->add<PathGrid>();
    level->blockingLayers = Layers::mask("Ground");
    const Vec2 high{8, 19};
    ASSERT_TRUE(level->contains(high));
    EXPECT_NEAR(level->origin().y + level->cells().rows * level->cellSize, 22, 1e-3f);
    PathResult r = level->findPath(high, kGoal);
    EXPECT_FALSE(r.error) << r.errorText;
}

TEST_F(PathWorld, PathGoesOverTheWallFromTheStartToTheExactDestination) {
    PathResult r = grid->findPath(kStart, kGoal);
    ASSERT_FALSE(r.error) << r.errorText;
    ASSERT_GE(r.points.size(), 3u);
    EXPECT_EQ(r.points.front(), kStart);
    EXPECT_EQ(r.points.back(), kGoal);
    float highest = 0;
    for (size_t i = 1; i < r.points.size(); ++i) {
        EXPECT_FALSE(crosses(r.points[i - 1], r.points[i], kWall)) << "segment " << i;
        EXPECT_FALSE(crosses(r.points[i - 1], r.points[i], Box{{0, 0}, {12, 1}})) << i;
        highest = std::max(highest, r.points[i].y);
    }
    EXPECT_GT(highest, 5.f);
    // The same question, the same answer.
    EXPECT_EQ(grid->findPath(kStart, kGoal).points, r.points);
}

TEST_F(PathWorld, StraightLinesSeeOnlyOpenCellsAndLeaveTheStartDirectly) {
    struct Line {
        Vec2 a, b;
        bool clear;
    };
    for (const Line& l :
         {Line{{4.5f, 1.5f}, {6.5f, 1.5f}, false},  // through the wall
          Line{{4.5f, 5.5f}, {6.5f, 5.5f}, true},   // over it
          Line{{4.5f, 4.5f}, {5.5f, 5.5f}, false},  // through its top corner
          Line{{4.5f, 5.5f}, {5.5f, 6.5f}, true}, Line{{1.2f, 1.3f}, {4.9f, 4.7f}, true},
          Line{{1.2f, 1.3f}, {5.2f, 5.1f}, false},
          // Ending on the floor's top edge is still above the floor.
          Line{{7.5f, 2.5f}, {10, 1}, true}})
        EXPECT_EQ(grid->clearLine(l.a, l.b), l.clear)
            << l.a.x << "," << l.a.y << " to " << l.b.x << "," << l.b.y;

    // A start off its cell's centre goes straight on: no step back to the centre.
    PathResult r = grid->findPath({2.2f, 1.3f}, kGoal);
    ASSERT_FALSE(r.error);
    ASSERT_GE(r.points.size(), 3u);
    EXPECT_NE(r.points[1], (Vec2{2.5f, 1.5f}));
    EXPECT_TRUE(grid->clearLine(r.points[0], r.points[1]));
}

TEST_F(PathWorld, BlockedOrSealedDestinations) {
    // Inside the wall: the path ends at the nearest open cell's centre, beside the wall.
    PathResult inWall = grid->findPath(kStart, {5.4f, 2.5f});
    ASSERT_FALSE(inWall.error);
    EXPECT_EQ(inWall.points.back(), (Vec2{4.5f, 2.5f}));

    // A start inside the wall (a bat hanging into the ceiling) leaves by the nearest open
    // cell, the lower index on a tie.
    PathResult fromWall = grid->findPath({5.4f, 2.5f}, kGoal);
    ASSERT_FALSE(fromWall.error);
    EXPECT_EQ(fromWall.points[0], (Vec2{5.4f, 2.5f}));
    EXPECT_EQ(fromWall.points[1], (Vec2{4.5f, 2.5f}));

    // Above the area: sought at its top edge.
    PathResult above = grid->findPath(kStart, {9.5f, 30});
    ASSERT_FALSE(above.error);
    EXPECT_EQ(above.points.back(), (Vec2{9.5f, 7.5f}));

    // Closed off: no path, and the error says so.
    sealAround({9.5f, 3.5f});
    grid->rebuild();
    PathResult sealed = grid->findPath(kStart, {9.5f, 3.5f});
    EXPECT_TRUE(sealed.error);
    EXPECT_TRUE(sealed.points.empty());
    EXPECT_FALSE(sealed.errorText.empty());

    PathResult outside = grid->findPath({-5, 3}, kGoal);
    EXPECT_TRUE(outside.error);
}

TEST_F(PathWorld, SearchReportsToItsCallbacksAndFindsItsGrid) {
    SceneObject* bat = rt.create("Bat");
    bat->setPosition(kStart);
    auto* search = bat->add<PathSearch>();
    int calls = 0, completes = 0;
    bool lastError = false;
    search->onPathComplete = [&](const PathResult& r) {
        ++completes;
        lastError = r.error;
    };
    const PathResult& r = search->startPath(kGoal, [&](const PathResult& p) {
        ++calls;
        EXPECT_EQ(p.points.back(), kGoal);
    });
    EXPECT_FALSE(r.error);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(lastError);
    EXPECT_EQ(search->lastPath().points, r.points);

    // A start that no grid holds is an error result, still reported.
    bat->setPosition(Vec2{40, 40});
    EXPECT_TRUE(search->startPath(kGoal).error);
    EXPECT_EQ(completes, 2);
    EXPECT_TRUE(lastError);
    EXPECT_EQ(search->searchCount(), 2);

    // A named grid is searched even when another holds the start first.
    PathGrid* other = rt.create("Far")->add<PathGrid>();
    other->object().setPosition(Vec2{40, 40});
    other->size = {4, 4};
    search->grid = grid;
    EXPECT_TRUE(search->startPath(kGoal).error);  // (40, 40) is outside the named grid
    search->grid = other;
    EXPECT_FALSE(search->startPath({41, 41}).error);
}

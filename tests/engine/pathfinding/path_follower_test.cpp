#include <gtest/gtest.h>

#include <ostream>

#include "path_fixture.h"

using namespace eng;
using namespace path_test;

namespace {

constexpr float kDt = 0.1f;

struct Chase : PathWorld {
    SceneObject* bat = nullptr;
    SceneObject* hero = nullptr;
    PathFollower* mover = nullptr;
    PathSearch* search = nullptr;

    void SetUp() override {
        PathWorld::SetUp();
        hero = rt.create("Hero");
        hero->setPosition(kGoal);
        bat = rt.create("Bat");
        bat->setPosition(kStart);
        search = bat->add<PathSearch>();
        mover = bat->add<PathFollower>();
        mover->maxSpeed = 4;
        bat->add<PathTargetSetter>()->target = hero;
    }
    Vec2 at() const { return bat->position2(); }
    // Runs until the mover is at the end (or the frames run out); fails if the bat ever
    // stands inside the wall.
    int runToEnd(int maxFrames, float dt = kDt) {
        for (int f = 1; f <= maxFrames; ++f) {
            rt.frame(dt);
            EXPECT_FALSE(kWall.holds(at())) << "frame " << f << " at " << at().x << ", " << at().y;
            if (mover->reachedEnd) return f;
        }
        return -1;
    }
};

}  // namespace

TEST_F(Chase, MoverReachesItsTargetAroundTheWall) {
    rt.frame(kDt);
    EXPECT_NEAR(mover->desiredVelocity.length(), 4, 1e-3f);
    EXPECT_NEAR(Vec2::distance(at(), kStart), 0.4f, 1e-3f);
    ASSERT_GT(runToEnd(100), 0);
    EXPECT_LE(Vec2::distance(at(), kGoal), mover->endDistance + 1e-3f);
    EXPECT_GT(Vec2::distance(at(), kGoal), 0.f);  // stops short by its end distance
    rt.frame(kDt);
    EXPECT_EQ(mover->desiredVelocity, (Vec2{}));
    EXPECT_TRUE(mover->reachedEnd);

    // The target moves on: the next plan leads on and the end is no longer reached.
    hero->setPosition(Vec2{11, 6});
    rt.run(6, kDt);
    EXPECT_FALSE(mover->reachedEnd);
    ASSERT_GT(runToEnd(40), 0);
    EXPECT_LE(Vec2::distance(at(), {11, 6}), mover->endDistance + 1e-3f);
}

TEST_F(Chase, BodyIsSteeredByVelocityAndStillGetsRound) {
    auto* body = bat->add<PhysicsBody>();
    body->gravityScale = 0;
    bat->add<CircleCollision>()->radius = 0.4f;
    rt.frame(1.f / 60);
    EXPECT_NEAR(body->velocity().length(), 4, 1e-3f);
    ASSERT_GT(runToEnd(600, 1.f / 60), 0);
    EXPECT_LE(Vec2::distance(at(), kGoal), mover->endDistance + 0.05f);
    rt.run(10, 1.f / 60);
    EXPECT_LT(body->velocity().length(), 1e-3f);
}

TEST_F(Chase, SwitchedOffItNeitherPlansNorMovesNorTouchesTheBody) {
    mover->canMove = false;
    auto* body = bat->add<PhysicsBody>();
    body->gravityScale = 0;
    body->setVelocity({0, 1});  // its owner's doing: a knock-back
    rt.run(30, 1.f / 60);
    EXPECT_EQ(mover->searchCount(), 0);
    EXPECT_EQ(mover->desiredVelocity, (Vec2{}));
    EXPECT_NEAR(body->velocity().y, 1, 1e-4f);
    EXPECT_NEAR(at().x, kStart.x, 1e-4f);

    // Switched on, it plans in that very frame and steers.
    body->setVelocity({});
    mover->canMove = true;
    rt.frame(1.f / 60);
    EXPECT_EQ(mover->searchCount(), 1);
    EXPECT_GT(mover->desiredVelocity.length(), 0.f);

    // Off again mid-way: it stops wanting, the body keeps what its owner gives it.
    rt.run(20, 1.f / 60);
    mover->canMove = false;
    body->setVelocity({0, 5});
    Vec2 before = mover->desiredVelocity;
    EXPECT_GT(before.length(), 0.f);
    rt.run(3, 1.f / 60);
    EXPECT_EQ(mover->desiredVelocity, (Vec2{}));
    EXPECT_NEAR(body->velocity().x, 0, 1e-4f);
    EXPECT_NEAR(body->velocity().y, 5, 1e-4f);
}

struct RepathCase {
    float repathRate;
    int frames;
    int searches;
};

void PrintTo(const RepathCase& c, std::ostream* os) {
    *os << "every " << c.repathRate << " s for " << c.frames << " frames";
}

class RepathInterval : public Chase, public ::testing::WithParamInterface<RepathCase> {};

TEST_P(RepathInterval, PlansOnceAtStartThenEveryIntervalOfGameTime) {
    mover->repathRate = GetParam().repathRate;
    mover->maxSpeed = 0.1f;  // far from the end the whole time
    rt.run(GetParam().frames, kDt);
    EXPECT_EQ(mover->searchCount(), GetParam().searches);
    EXPECT_EQ(search->searchCount(), GetParam().searches);  // through the object's search
}

// Frames of 0.1 s: plans in frame 1, then whenever the interval has passed since the last.
INSTANTIATE_TEST_SUITE_P(Rates, RepathInterval,
                         ::testing::Values(RepathCase{0.5f, 20, 4}, RepathCase{1.f, 20, 2},
                                           RepathCase{0.f, 10, 10}, RepathCase{-1.f, 5, 5},
                                           RepathCase{5.f, 40, 1}),
                         [](const auto& info) { return "rate" + std::to_string(info.index); });

TEST_F(Chase, TimeScaleZeroHoldsPositionPlansAndWish) {
    rt.run(5, kDt);
    Vec2 where = at(), wish = mover->desiredVelocity;
    int plans = mover->searchCount();
    ASSERT_GT(wish.length(), 0.f);
    rt.clock().setTimeScale(0);
    rt.run(30, kDt);
    EXPECT_EQ(at(), where);
    EXPECT_EQ(mover->desiredVelocity, wish);
    EXPECT_EQ(mover->searchCount(), plans);
    rt.clock().setTimeScale(1);
    rt.frame(kDt);
    EXPECT_GT(Vec2::distance(at(), where), 0.3f);
}

TEST_F(Chase, FailedPlanKeepsThePathAndAGoneTargetKeepsTheDestination) {
    mover->maxSpeed = 1;
    rt.frame(kDt);
    std::vector<Vec2> path = mover->path();
    ASSERT_FALSE(path.empty());

    // The hero goes where nothing leads: the old path stays and the bat keeps going.
    sealAround({9.5f, 4.5f});
    grid->rebuild();
    hero->setPosition(Vec2{9.5f, 4.5f});
    rt.run(10, kDt);
    EXPECT_GE(mover->searchCount(), 2);
    EXPECT_EQ(mover->path(), path);
    EXPECT_GT(mover->desiredVelocity.length(), 0.f);

    // The hero is gone: the last destination given stays.
    rt.destroy(hero);
    rt.run(3, kDt);
    EXPECT_TRUE(mover->hasDestination());
    EXPECT_EQ(mover->destination(), (Vec2{9.5f, 4.5f}));

    // Without a destination at all it waits.
    mover->clearDestination();
    rt.frame(kDt);
    EXPECT_EQ(mover->desiredVelocity, (Vec2{}));
}

TEST_F(Chase, FollowerWithoutASearchPlansOnTheGridItself) {
    rt.destroy(search);
    rt.frame(kDt);
    ASSERT_GT(runToEnd(100), 0);
    EXPECT_LE(Vec2::distance(at(), kGoal), mover->endDistance + 1e-3f);
}

// One-way colliders: bodies pass up and sideways through them and stand on them from above;
// the passing is never heard as a touch; a body can be dropped through what it stands on.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/core.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/queries.h"

using namespace eng;

namespace {
constexpr int kGround = 8, kPlayer = 9;
constexpr float kDt = 1.f / 60.f;

class TouchLog : public Component {
    LP_COMPONENT(TouchLog, Component)
  public:
    int begins = 0, ends = 0;
    void onContactBegin(const Contact&) override { ++begins; }
    void onContactEnd(const Contact&) override { ++ends; }
};

// Moves its object every frame as code-driven platforms do: sideways, or up and down.
class Shuttle : public Component {
    LP_COMPONENT(Shuttle, Component)
  public:
    Vec2 start;
    Vec2 reach{0, 0};  // the far end, relative to the start
    float period = 2;
    float t = 0;
    void onStart() override { start = object().position2(); }
    void onFrame() override {
        t += kDt;
        object().setPosition(start + reach * (0.5f - 0.5f * std::cos(2 * kPi * t / period)));
    }
};

struct OneWay : ::testing::Test {
    Runtime rt;
    void SetUp() override {
        Layers::resetDefaults();
        Layers::setName(kGround, "Ground");
        Layers::setName(kPlayer, "Player");
    }
    // A plank 4 wide and 0.5 thick whose top is at `top`.
    SceneObject* plank(Vec2 at, float top, bool kinematic = false) {
        SceneObject* p = rt.create("plank");
        p->setLayer(kGround);
        p->setPosition(Vec2{at.x, top - 0.25f});
        if (kinematic) p->add<PhysicsBody>()->bodyType = BodyType::Kinematic;
        auto* c = p->add<BoxCollision>();
        c->size = {4, 0.5f};
        c->oneWay = true;
        return p;
    }
    SceneObject* floor() {
        SceneObject* g = rt.create("floor");
        g->setLayer(kGround);
        g->setPosition(Vec2{0, -0.5f});
        g->add<BoxCollision>()->size = {40, 1};
        return g;
    }
    // A hero-like body: a capsule (three fixtures), 0.6 x 1.2, its centre at `at`.
    SceneObject* hero(Vec2 at) {
        SceneObject* h = rt.create("hero");
        h->setLayer(kPlayer);
        h->setPosition(at);
        h->add<PhysicsBody>()->gravityScale = 3;
        auto* c = h->add<CapsuleCollision>();
        c->size = {0.6f, 1.2f};
        c->friction = 0;
        h->add<TouchLog>();
        return h;
    }
    PhysicsBody* body(SceneObject* o) { return o->get<PhysicsBody>(); }
    void seconds(float s) { rt.run(int(s / kDt + 0.5f), kDt); }
};

}  // namespace

struct Ride {
    const char* name;
    bool kinematic;
    Vec2 reach;
};
struct OneWayRide : OneWay, ::testing::WithParamInterface<Ride> {};

TEST_P(OneWayRide, JumpedThroughFromBelowAndStoodOnFromAbove) {
    const Ride& c = GetParam();
    floor();
    SceneObject* p = plank({0, 0}, 3, c.kinematic);
    if (c.kinematic) p->add<Shuttle>()->reach = c.reach;
    SceneObject* h = hero({0, 0.6f});
    auto* log = h->get<TouchLog>();
    seconds(0.5f);
    ASSERT_EQ(log->begins, 1) << "the floor";
    body(h)->setVelocity({0, 16});  // rises about 4.3 units: through the plank and above
    seconds(0.12f);
    EXPECT_EQ(log->ends, 1) << "left the floor";
    EXPECT_EQ(log->begins, 1) << "passing through is not a touch";
    EXPECT_FALSE(PhysicsWorld::get().holds(*p->get<BoxCollision>(), *body(h)));
    seconds(2);
    // Stands on the plank: one touch for the whole ride, however the plank moves.
    EXPECT_NEAR(h->position().y - 0.6f, p->position().y + 0.25f, 0.05f);
    EXPECT_EQ(log->begins, 2);
    EXPECT_EQ(log->ends, 1);
    EXPECT_TRUE(PhysicsWorld::get().holds(*p->get<BoxCollision>(), *body(h)));
}

INSTANTIATE_TEST_SUITE_P(Planks, OneWayRide,
                         ::testing::Values(Ride{"Still", false, {0, 0}},
                                           Ride{"MovingSideways", true, {1.5f, 0}},
                                           Ride{"Bobbing", true, {0, 0.3f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OneWay, PassedThroughFromTheSide) {
    floor();
    SceneObject* p = plank({0, 0}, 0.9f);  // at the hero's middle, reaching down to 0.4
    SceneObject* h = hero({-4, 0.6f});
    seconds(0.3f);
    body(h)->setVelocity({6, 0});
    for (int i = 0; i < 90; ++i) {
        body(h)->setVelocity({6, body(h)->velocity().y});
        rt.frame(kDt);
    }
    EXPECT_GT(h->position().x, 2.5f) << "walked through the plank";
    EXPECT_NEAR(h->position().y, 0.6f, 0.05f) << "and was not lifted onto it";
    EXPECT_EQ(h->get<TouchLog>()->begins, 1) << "the floor only";
    (void)p;
}

TEST_F(OneWay, DropThroughWhatTheBodyStandsOn) {
    floor();
    SceneObject* p = plank({0, 0}, 3);
    SceneObject* h = hero({0, 4});
    seconds(1);
    ASSERT_NEAR(h->position().y, 3.6f, 0.05f);
    auto* log = h->get<TouchLog>();
    ASSERT_EQ(log->begins, 1);

    EXPECT_TRUE(PhysicsWorld::get().dropThrough(*body(h)));
    rt.run(2, kDt);
    EXPECT_EQ(log->ends, 1) << "the touch ends when the drop begins";
    EXPECT_FALSE(PhysicsWorld::get().holds(*p->get<BoxCollision>(), *body(h)));
    seconds(1);
    EXPECT_NEAR(h->position().y, 0.6f, 0.05f) << "fell through onto the floor";
    EXPECT_EQ(log->begins, 2);
    EXPECT_FALSE(PhysicsWorld::get().dropThrough(*body(h))) << "the floor is not one-way";
    seconds(0.5f);
    EXPECT_NEAR(h->position().y, 0.6f, 0.05f);

    // Back up through it, it holds again.
    body(h)->setVelocity({0, 16});
    seconds(2);
    EXPECT_NEAR(h->position().y, 3.6f, 0.05f);
}

TEST_F(OneWay, AJumpThatFallsShortFallsBackThrough) {
    floor();
    plank({0, 0}, 3);
    SceneObject* h = hero({0, 0.6f});
    seconds(0.3f);
    body(h)->setVelocity({0, 11});  // apex near 2.65: the feet never clear the top
    seconds(2);
    EXPECT_NEAR(h->position().y, 0.6f, 0.05f);
    EXPECT_EQ(h->get<TouchLog>()->begins, 2) << "the floor, twice";
}

TEST_F(OneWay, QueriesStillSeeOneWayColliders) {
    plank({0, 0}, 3);
    EXPECT_TRUE(Physics::overlapPoint({0, 2.9f}, LayerMask::of(kGround)));
    auto hit = Physics::raycast({0, 0}, {0, 1}, 5, LayerMask::of(kGround));
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->collider->oneWay);
}

/*
 * Runs small scenes through the game's own stepping and checks what physics does with them:
 * resting heights, trigger and contact counts, ray and overlap results. The tests share the World
 * fixture, which gives each of them its own Runtime and a reset layer table; its helpers build
 * static ground and falling boxes. After building, a test steps with rt.run(n) and reads
 * positions, velocities or the counts kept by two logging components. The query tests call Physics
 * without a step first, so a query has to see colliders that were added just before it.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/queries.h"

using namespace eng;

namespace {
constexpr int kGroundLayer = 8, kPlayerLayer = 9, kDecoLayer = 10;

// Counts trigger calls on the object it is added to, so a repeated or missing call shows up as a
// wrong number.
class TriggerLog : public Component {
    LP_COMPONENT(TriggerLog, Component)
  public:
    int enters = 0, stays = 0, exits = 0;
    void onTriggerEnter(Collider&) override { ++enters; }
    void onTriggerStay(Collider&) override { ++stays; }
    void onTriggerExit(Collider&) override { ++exits; }
};

struct World : ::testing::Test {
    Runtime rt;
    // The layer table is static and not part of Runtime, so it would outlive a test; it goes back
    // to its defaults before the three layers are named.
    void SetUp() override {
        Layers::resetDefaults();
        Layers::setName(kGroundLayer, "Ground");
        Layers::setName(kPlayerLayer, "Player");
        Layers::setName(kDecoLayer, "Deco");
    }
    // Position is the box's centre: at y = -0.5 with height 1 the top lies at y = 0. Having no
    // PhysicsBody, the ground stays where it is put.
    SceneObject* ground(Vec2 at, Vec2 size) {
        SceneObject* g = rt.create("ground");
        g->setLayer(kGroundLayer);
        g->setPosition(at);
        g->add<BoxCollision>()->size = size;
        return g;
    }
    // A unit box with a body of its own. Standing on ground whose top is y = 0, its centre rests
    // at 0.5.
    SceneObject* box(Vec2 at, int layer = kPlayerLayer) {
        SceneObject* b = rt.create("box");
        b->setLayer(layer);
        b->setPosition(at);
        b->add<PhysicsBody>();
        b->add<BoxCollision>()->size = {1, 1};
        return b;
    }
};
}  // namespace

TEST_F(World, BodiesFallAndRestOnStaticGround) {
    ground({0, -0.5f}, {20, 1});
    SceneObject* b = box({0, 3});
    rt.run(180);
    EXPECT_NEAR(b->position().y, 0.5f, 0.02f);
    // Height alone could be right in mid-bounce, so the box must also have stopped.
    EXPECT_NEAR(b->get<PhysicsBody>()->velocity().y, 0, 0.05f);
}

TEST_F(World, MovingTheTransformMovesTheBody) {
    ground({0, -0.5f}, {40, 1});
    SceneObject* b = box({0, 0.5f});
    rt.run(30);
    b->setPosition(Vec2{10, 0.5f});
    rt.run(2);
    // Reads the body's own position, since the transform would say 10 even if the body had stayed
    // behind.
    EXPECT_NEAR(b->get<PhysicsBody>()->bodyPosition().x, 10, 1e-3);
}

TEST_F(World, IgnoredLayersPassThroughEachOther) {
    Layers::ignore(kDecoLayer, kGroundLayer);
    ground({0, -0.5f}, {20, 1});
    SceneObject* b = box({0, 1}, kDecoLayer);
    rt.run(60);
    // The ground's underside is at y = -1, so a centre below -2 means the box went right through
    // and did not just sink in.
    EXPECT_LT(b->position().y, -2);
}

TEST_F(World, TriggerEnterStayExitOncePerColliderEvenForCapsules) {
    SceneObject* area = rt.create("area");
    area->setLayer(kGroundLayer);
    auto* ac = area->add<BoxCollision>();
    ac->size = {2, 2};
    ac->isTrigger = true;
    auto* log = area->add<TriggerLog>();

    SceneObject* hero = rt.create("hero");
    hero->setLayer(kPlayerLayer);
    hero->setPosition(Vec2{0, 3});
    auto* body = hero->add<PhysicsBody>();
    // Without gravity the capsule keeps moving down at 4 units a second. Its lower end starts at 3
    // - 0.8 = 2.2 and meets the area's top at 1 after 1.2 units; its upper end leaves the area's
    // bottom at -1 after 4.8 units.
    body->gravityScale = 0;
    hero->add<CapsuleCollision>()->size = {0.8f, 1.6f};  // three fixtures, one collider
    body->setVelocity({0, -4});
    rt.run(30);
    // Counting by fixture instead of by collider could give up to three enters here.
    EXPECT_EQ(log->enters, 1);
    EXPECT_GT(log->stays, 0);
    rt.run(90);
    EXPECT_EQ(log->exits, 1);
}

TEST_F(World, RaysReportCollidersTheyStartInsideAndRespectMasks) {
    SceneObject* g = ground({0, 0}, {2, 2});
    // The ray starts at the box's centre and is far too short to reach a side, so the hit must
    // come from starting inside, at distance 0.
    auto inside = Physics::raycast({0, 0}, {1, 0}, 0.01f, LayerMask::of(kGroundLayer));
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->object, g);
    EXPECT_FLOAT_EQ(inside->distance, 0);

    auto far = Physics::raycast({-5, 0}, {1, 0}, 10, LayerMask::of(kGroundLayer));
    ASSERT_TRUE(far);
    // From x = -5 to the box's left side at x = -1 is 4 units. The last ray below, with length 3,
    // stops short at x = -2.
    EXPECT_NEAR(far->distance, 4, 1e-4);
    EXPECT_FALSE(Physics::raycast({-5, 0}, {1, 0}, 10, LayerMask::of(kPlayerLayer)));
    EXPECT_FALSE(Physics::raycast({-5, 0}, {1, 0}, 3, LayerMask::of(kGroundLayer)));

    g->get<BoxCollision>()->setEnabled(false);  // out of queries at once
    EXPECT_FALSE(Physics::overlapPoint({0, 0}, LayerMask::all()));
}

TEST_F(World, OverlapsFindShapesIncludingRotatedBoxes) {
    ground({0, 0}, {1, 1});
    // The square ends at x = 0.5. A circle at 1.2 with radius 0.8 reaches back to 0.4 and overlaps
    // it; one at 2 gets no nearer than 1.2.
    EXPECT_TRUE(Physics::overlapCircle({1.2f, 0}, 0.8f, LayerMask::of(kGroundLayer)));
    EXPECT_FALSE(Physics::overlapCircle({2, 0}, 0.8f, LayerMask::of(kGroundLayer)));
    EXPECT_TRUE(Physics::overlapBox({0, 0.6f}, {0.6f, 0.4f}, 0, LayerMask::of(kGroundLayer)));
    EXPECT_FALSE(Physics::overlapBox({1.2f, 0}, {0.2f, 0.2f}, 0, LayerMask::of(kGroundLayer)));
    // A long thin box turned 45 degrees reaches the square's corner region.
    EXPECT_TRUE(Physics::overlapBox({1.0f, 1.0f}, {2.0f, 0.1f}, 45, LayerMask::of(kGroundLayer)));
    EXPECT_TRUE(Physics::linecast({-3, 0}, {3, 0}, LayerMask::of(kGroundLayer)));
}

TEST_F(World, ChildCollidersRideTheirParentsBody) {
    ground({0, -0.5f}, {20, 1});
    SceneObject* b = box({0, 3});
    SceneObject* sensor = b->addChild("sensor");
    sensor->setLocalPosition(Vec2{0, -0.6f});
    auto* t = sensor->add<BoxCollision>();
    t->size = {0.5f, 0.2f};
    // The sensor hangs from 0.5 to 0.7 below the parent's centre, just under its bottom face. As a
    // trigger it sinks into the ground instead of propping the box up.
    t->isTrigger = true;
    rt.run(120);
    // The sensor has no body of its own, so its collider must have joined the one on its parent.
    EXPECT_EQ(t->attachedBody(), b->get<PhysicsBody>());
    EXPECT_NEAR(sensor->position().y, b->position().y - 0.6f, 1e-4);
}

namespace {
// Keeps solid contacts apart from trigger overlaps, so that the floor and the area can be checked
// separately on one hero.
class ContactLog : public Component {
    LP_COMPONENT(ContactLog, Component)
  public:
    int begins = 0, ends = 0, enters = 0, exits = 0;
    void onContactBegin(const Contact&) override { ++begins; }
    void onContactEnd(const Contact&) override { ++ends; }
    void onTriggerEnter(Collider&) override { ++enters; }
    void onTriggerExit(Collider&) override { ++exits; }
};
}  // namespace

// Turning (a negative x scale) and growing rebuild a collider's shapes on the same body; the
// touches it already had are the same touches, not new ones.
TEST_F(World, RebuildingACollidersShapesKeepsItsTouches) {
    struct Case {
        const char* name;
        Vec3 scale;
        bool stillInArea;
    };
    const Case cases[] = {
        {"turn", {-1, 1, 1}, true},
        {"grow", {1.2f, 1.2f, 1}, true},
        {"narrow out of the area", {0.2f, 1, 1}, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases stay in the scene, so each one gets its own spot; floors 4 wide and 10
        // apart do not meet.
        x += 10;
        ground({x, -0.5f}, {4, 1});
        // The area's left edge sits 0.1 inside the hero's right side.
        SceneObject* area = rt.create("area");
        area->setLayer(kGroundLayer);
        area->setPosition(Vec2{x + 0.6f, 0.8f});
        auto* ac = area->add<BoxCollision>();
        ac->size = {0.6f, 0.4f};
        ac->isTrigger = true;

        SceneObject* hero = rt.create("hero");
        hero->setLayer(kPlayerLayer);
        hero->setPosition(Vec2{x, 0.8f});
        hero->add<PhysicsBody>();
        hero->add<CapsuleCollision>()->size = {0.8f, 1.6f};
        auto* log = hero->add<ContactLog>();
        rt.run(30);
        // Both touches must exist before the scale changes, otherwise unchanged counts afterwards
        // would prove nothing.
        ASSERT_EQ(log->begins, 1);
        ASSERT_EQ(log->enters, 1);

        // The area begins at x + 0.3. Growing moves the hero's right side from x + 0.4 to x +
        // 0.48, still inside; narrowing pulls it back to 0.4 * 0.2 = 0.08, so that case alone must
        // log an exit.
        hero->setLocalScale(c.scale);
        rt.run(5);
        EXPECT_EQ(log->begins, 1) << "the floor was touched again";
        EXPECT_EQ(log->ends, 0) << "the floor was left";
        EXPECT_EQ(log->enters, 1) << "the area was entered again";
        EXPECT_EQ(log->exits, c.stillInArea ? 0 : 1);
    }
}
// A box set down on a capsule's shoulder, where the round end meets the straight side, falls
// past it to the floor: the outline has no corner to rest on.
TEST_F(World, NothingRestsOnACapsulesShoulder) {
    ground({0, -0.5f}, {20, 1});
    SceneObject* hero = rt.create("hero");
    hero->setLayer(kGroundLayer);
    hero->setPosition(Vec2{0, 0.55f});
    // The hero gets no PhysicsBody, so the falling boxes cannot push it aside.
    hero->add<CapsuleCollision>()->size = {0.7f, 1.1f};  // round ends from 0.75 up
    for (float edge : {0.36f, 0.365f, -0.36f}) {
        SCOPED_TRACE(edge);
        // Its near bottom corner just outside the capsule, level with the top circle's centre.
        SceneObject* b = box({edge + (edge > 0 ? 0.4f : -0.4f), 0.78f});
        b->get<BoxCollision>()->size = {0.8f, 0.8f};
        // Raising the shape by half its height puts the object's position at the box's bottom:
        // 0.78 at the start, about 0 once it lies on the floor.
        b->get<BoxCollision>()->offset = {0, 0.4f};
        rt.run(80);
        EXPECT_LT(b->position().y, 0.05f);
        // Out of the way before the next drop, which could otherwise land on this box and not
        // reach the floor.
        b->setActive(false);
    }
}

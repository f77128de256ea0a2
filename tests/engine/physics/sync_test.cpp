// The physics world brings Box2D up to date by looking only at what changed since its last
// look. Whatever changes between two looks, Box2D must end up exactly where a look at every
// body and collider would put it.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/queries.h"

using namespace eng;

namespace {

// Every Box2D body's type and pose and every fixture's bounds and kind, to compare exactly.
using Pose =
    std::tuple<int, float, float, float, std::vector<std::tuple<float, float, float, float, bool>>>;
std::vector<Pose> snapshot(b2World& w) {
    std::vector<Pose> out;
    for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext()) {
        Pose p{b->GetType(), b->GetPosition().x, b->GetPosition().y, b->GetAngle(), {}};
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            const b2AABB& box = f->GetAABB(0);
            std::get<4>(p).emplace_back(box.lowerBound.x, box.lowerBound.y, box.upperBound.x,
                                        box.upperBound.y, f->IsSensor());
        }
        out.push_back(std::move(p));
    }
    return out;
}

// A small level: ground, a rack (no collider of its own) holding a static peg, a crate (a
// body) holding a handle, and a sloped outline.
struct Level {
    Runtime rt;
    SceneObject *ground, *rack, *peg, *crate, *handle, *slope;
    Level() {
        ground = rt.create("ground");
        ground->setPosition(Vec2{0, -0.5f});
        ground->add<BoxCollision>()->size = {40, 1};
        rack = rt.create("rack");
        rack->setPosition(Vec2{-6, 2});
        peg = rack->addChild("peg");
        peg->setLocalPosition(Vec2{1, 0});
        peg->add<BoxCollision>()->size = {0.5f, 0.5f};
        crate = rt.create("crate");
        crate->setPosition(Vec2{3, 0.5f});
        crate->add<PhysicsBody>();
        crate->add<BoxCollision>()->size = {1, 1};
        handle = crate->addChild("handle");
        handle->setLocalPosition(Vec2{0, 0.7f});
        handle->add<BoxCollision>()->size = {0.4f, 0.4f};
        slope = rt.create("slope");
        slope->setPosition(Vec2{10, 0});
        slope->add<PolygonCollision>()->points = {{0, 0}, {4, 0}, {4, 2}};
        rt.run(90);  // the crate comes to rest and sleeps: the world sees no motion at all
    }
};

}  // namespace

TEST(PhysicsSync, BetweenLooksBox2DSeesWhatAFullLookWould) {
    struct Case {
        const char* change;
        std::function<void(Level&)> apply;
    };
    const Case cases[] = {
        {"a static collider moved",
         [](Level& l) {
             l.ground->setPosition(Vec2{0, -0.4f});
         }},
        {"a static collider's parent moved",
         [](Level& l) {
             l.rack->setPosition(Vec2{-5, 2});
         }},
        {"a static collider's parent turned and grew",
         [](Level& l) {
             l.rack->setRotation(30);
             l.rack->setLocalScale({2, 2, 1});
         }},
        {"a body teleported",
         [](Level& l) {
             l.crate->setPosition(Vec2{-2, 4});
         }},
        {"a collider moved on its body",
         [](Level& l) {
             l.handle->setLocalPosition(Vec2{0.2f, 0.7f});
         }},
        {"a collider added", [](Level& l) { l.rack->addChild("new")->add<CircleCollision>(); }},
        {"a collider disabled", [](Level& l) { l.peg->get<Collider>()->setEnabled(false); }},
        {"a collider's object switched off", [](Level& l) { l.peg->setActive(false); }},
        {"a collider removed", [](Level& l) { l.rt.destroy(l.peg->get<Collider>()); }},
        {"a collider resized",
         [](Level& l) {
             l.peg->get<BoxCollision>()->size = {2, 0.5f};
         }},
        {"an outline's point moved",
         [](Level& l) {
             l.slope->get<PolygonCollision>()->points[2] = {4, 3};
         }},
        {"a body added above a static collider",
         [](Level& l) { l.rack->add<PhysicsBody>()->bodyType = BodyType::Kinematic; }},
        {"a body switched off under its colliders",
         [](Level& l) { l.crate->get<PhysicsBody>()->setEnabled(false); }},
        {"a body destroyed under its colliders",
         [](Level& l) { l.rt.destroy(l.crate->get<PhysicsBody>()); }},
        {"a body destroyed with its colliders", [](Level& l) { l.rt.destroy(l.crate); }},
        {"a collider moved from a body to a static parent",
         [](Level& l) { l.handle->setParent(l.rack); }},
        {"a static collider moved onto a body", [](Level& l) { l.peg->setParent(l.crate); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Level l;
        PhysicsWorld& w = PhysicsWorld::get();
        w.sync();
        const auto before = snapshot(w.b2());
        c.apply(l);
        // Looked at straight away (as a query does), then after a step of the game.
        for (int look = 0; look < 2; ++look) {
            SCOPED_TRACE(look == 0 ? "before the step" : "after the step");
            if (look == 1) l.rt.run(1);
            w.sync();
            const auto seen = snapshot(w.b2());
            w.markDirty();
            w.sync();
            EXPECT_EQ(seen, snapshot(w.b2()));
            if (look == 1) {
                EXPECT_NE(seen, before);
            }
        }
    }
}

// A query between two changes in the same frame sees the latest of them.
TEST(PhysicsSync, QueriesSeeChangesMadeSinceTheLastStep) {
    Level l;
    l.peg->setLocalPosition(Vec2{8, 0});  // the peg now stands at x = 2
    auto hit = Physics::raycast({2, 5}, {0, -1}, 4, LayerMask::all());
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 2.25f, 1e-3);
    l.peg->get<BoxCollision>()->size = {0.5f, 4};
    hit = Physics::raycast({2, 5}, {0, -1}, 4, LayerMask::all());
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 4, 1e-3);
}

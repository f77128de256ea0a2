// Values from content, recordings or code that Box2D would stop the process on: the world
// clamps what a body is given and refuses a shape it cannot build, with one log line.
#include "engine/physics/physics_limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/core.h"
#include "engine/physics/physics_world.h"

using namespace eng;

namespace {

// Counts lines, not occurrences: each comparison adds 0 or 1, so a line that holds the fragment
// twice still counts once.
size_t logLinesWith(const std::string& fragment) {
    size_t n = 0;
    for (const auto& l : Log::lines()) n += l.find(fragment) != std::string::npos;
    return n;
}

TEST(PhysicsLimits, BadShapesAreRefusedOnceAndTheWorldRunsOn) {
    // The log is shared static state, so it is emptied first; otherwise lines left by an earlier
    // test would upset the exact counts below.
    Log::clear();
    Runtime rt;
    struct Case {
        std::vector<Vec2> points;
        Vec3 scale;
        const char* why;
    };
    // The scale counts as well as the points: with x scaled by 0, (0, 0) and (1, 0) both land on
    // (0, 0), so a sound triangle is refused for coinciding points.
    const Case cases[] = {
        {{{0, 0}, {0, 0}, {1, 1}}, {1, 1, 1}, "points 0 and 1 coincide"},
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 1.001f}}, {1, 1, 1}, "coincide"},  // a chain
        {{{0, 0}, {1, 1}, {2, 2}}, {1, 1, 1}, "enclose no area"},
        {{{0, 0}, {1, 0}, {1, 1}}, {0, 1, 1}, "coincide"},  // squashed flat by its scale
        {{{0, 0}, {1, 0}}, {1, 1, 1}, "at least 3 points"},
        {{{0, 0}, {1, 0}, {NAN, 1}}, {1, 1, 1}, "is not a number"},
    };
    for (const Case& c : cases) {
        SceneObject* o = rt.create("wall");
        o->setLocalScale(c.scale);
        o->add<PolygonCollision>()->points = c.points;
    }
    rt.run(3);  // rebuilt every frame, logged once each
    // At least one rather than exactly one, because the fragments overlap: "coincide" is expected
    // from three of the cases. The totals below catch a case that logged nothing or logged again
    // on a later frame: six lines after three frames, not eighteen.
    for (const Case& c : cases) EXPECT_GE(logLinesWith(c.why), 1u) << c.why;
    EXPECT_EQ(logLinesWith("(no collision built)"), std::size(cases));
    EXPECT_EQ(logLinesWith("Physics: wall: PolygonCollision: points: "), std::size(cases));
}

// Each kind of shape has its size checked with the fields every collider has, and is named
// by the field that holds it.
TEST(PhysicsLimits, EveryShapesSizeIsCheckedAndNamed) {
    Log::clear();
    Runtime rt;
    // An empty line marks a shape that must be built; otherwise it is the start of the one message
    // expected, after the object's name.
    struct Case {
        std::function<Collider*(SceneObject&)> add;
        const char* line;
    };
    const Case cases[] = {
        {[](SceneObject& o) { return o.add<BoxCollision>(); }, ""},
        {[](SceneObject& o) { return o.add<CircleCollision>(); }, ""},
        {[](SceneObject& o) { return o.add<CapsuleCollision>(); }, ""},
        {[](SceneObject& o) {
             auto* c = o.add<BoxCollision>();
             c->size = {2, -1};
             return c;
         },
         "BoxCollision: size: a size must not be negative"},
        {[](SceneObject& o) {
             auto* c = o.add<CircleCollision>();
             c->radius = 2e4f;
             return c;
         },
         "CircleCollision: radius: 20000 is outside"},
        {[](SceneObject& o) {
             auto* c = o.add<CapsuleCollision>();
             // One bad component is enough to refuse the whole size.
             c->size = {1, NAN};
             return c;
         },
         "CapsuleCollision: size: is not a number"},
        {[](SceneObject& o) {
             auto* c = o.add<CapsuleCollision>();
             c->friction = -1;
             return c;
         },
         "CapsuleCollision: friction: -1 is outside"},
    };
    // Kept in the order of the cases, so that made[i] belongs to cases[i] in the checks.
    std::vector<Collider*> made;
    for (const Case& c : cases) made.push_back(c.add(*rt.create("shape")));
    rt.run(2);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string line = cases[i].line;
        SCOPED_TRACE(line.empty() ? std::string(made[i]->kind()) : line);
        if (line.empty()) {
            EXPECT_GT(made[i]->bounds().size().x, 0);  // built
        } else {
            // Only the start of the message is compared, so the limits printed after "is outside"
            // can change without breaking this.
            EXPECT_EQ(logLinesWith("Physics: shape: " + line), 1u);
            EXPECT_EQ(made[i]->bounds().size().x, 0);  // nothing built
        }
    }
}

TEST(PhysicsLimits, BodiesGetClampedValuesAndStayFinite) {
    Runtime rt;
    SceneObject* ground = rt.create("ground");
    ground->setPosition(Vec2{0, -0.5f});
    ground->add<BoxCollision>()->size = {20, 1};
    // 3e38 is finite but close to float's largest value, about 3.4e38, so merely doubling it gives
    // infinity. Likewise 3.8e37 overflows once squared for a length.
    struct Case {
        float gravityScale, mass;
        Vec2 velocity;
    };
    const Case cases[] = {
        {3e38f, 1, {0, 0}}, {-3e38f, 1, {0, 0}},         {NAN, 1, {0, 0}},
        {1, 3e38f, {0, 0}}, {1, 1, {3.8e37f, -3.8e37f}}, {1, 1, {NAN, INFINITY}},
    };
    std::vector<SceneObject*> bodies;
    for (const Case& c : cases) {
        SceneObject* b = rt.create("box");
        b->setPosition(Vec2{0, 2});
        auto* body = b->add<PhysicsBody>();
        body->gravityScale = c.gravityScale;
        body->mass = c.mass;
        b->add<BoxCollision>()->size = {1, 1};
        body->setVelocity(c.velocity);
        bodies.push_back(b);
    }
    // Frames run before the second round, so bad values arrive both at setup and on bodies already
    // being simulated.
    rt.run(2);
    for (SceneObject* b : bodies) {
        b->get<PhysicsBody>()->setVelocity({1e30f, 0});
        b->get<PhysicsBody>()->addImpulse({INFINITY, 0});
        b->get<PhysicsBody>()->addForce({-INFINITY, NAN});
    }
    // A second of frames lets a bad value show: once a position is NaN, further arithmetic keeps
    // it NaN.
    rt.run(60);
    for (SceneObject* b : bodies) {
        EXPECT_TRUE(std::isfinite(b->position().x) && std::isfinite(b->position().y));
        Vec2 v = b->get<PhysicsBody>()->velocity();
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    }
}

TEST(PhysicsLimits, ClampingLeavesSaneValuesAlone) {
    const float sane[] = {0.f, -1.f, 2.5f, 1e4f, -1e5f};
    // Compared exactly: a value within the limit must come back unchanged, not merely close.
    for (float v : sane) EXPECT_EQ(physicsSafe(v, kMaxCoordinate), v);
    EXPECT_EQ(physicsSafe(3e38f, 10.f), 10.f);
    EXPECT_EQ(physicsSafe(-INFINITY, 10.f), -10.f);
    // NaN has no nearer bound to clamp to, so it becomes 0, while an infinity goes to the limit on
    // its own side.
    EXPECT_EQ(physicsSafe(NAN, 10.f), 0.f);
    // Empty text means the value is in range.
    EXPECT_EQ(outsideLimit(5, 0, 10), "");
    EXPECT_EQ(outsideLimit(11, 0, 10), "11 is outside 0..10");
}

}  // namespace

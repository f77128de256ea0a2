// The enemies' shots, made from their own recipes: flight, the off-screen rule, breaking up,
// the hop after hurting the hero, the slime's blob, and a shot leaving its shooter's body.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ortho_camera.h"
#include "engine/render/render_system.h"
#include "game/enemies/BulletEnemy.h"
#include "game/enemies/BulletEnemyCommond.h"
#include "tests/game/enemies/enemy_fixture.h"

using namespace enemy_test;
using eng::Vec2;

namespace {

// Steps the enemies' shots through a small world and checks their flight and their end. Each test
// clones a shot from its recipe, sets speed and direction on the clone, runs frames of kDt and
// then reads position, flags and components. A shot outside the camera's view is removed, so a
// test that watches one for long must keep it in view or widen the camera. Shots can vanish while
// a test still holds them, which is why many are kept in a Ref and asked about through gone().
struct ProjectilesTest : EnemyWorld {
    eng::SceneObject* camera = nullptr;

    void SetUp() override {
        EnemyWorld::SetUp();
        eng::RenderSystem::ensure();
        camera = rt.create("camera");
        camera->add<eng::OrthoCamera>()->size = 5;  // sees x in about [-9, 9]
    }

    eng::SceneObject* shot(const char* recipe, Vec2 at) {
        eng::SceneObject* proto = eng::Recipes::prototype(recipe);
        EXPECT_NE(proto, nullptr) << recipe;
        return proto ? rt.instantiate(*proto, at) : nullptr;
    }
    // An emptied reference counts as gone just like an object marked destroyed, so the question
    // can be asked at whatever moment the removal happens.
    static bool gone(const eng::Ref<eng::SceneObject>& o) { return !o || o->destroyed(); }
};

// The kinds that fly and the way each one moves in a frame of flight.
struct FlyingKind {
    const char* recipe;
    Vec2 perSecond;  // with bulletSpeed 6 and MY_DIRECTION LEFT
};
// With LEFT and speed 6 the horizontal kinds head for +x, 6 * kDt in a frame. The stinger covers
// the same distance straight down.
const FlyingKind kFlyingKinds[] = {
    {"PlantBulletEnemy", {6, 0}},
    {"TrunktBulletEnemy", {6, 0}},
    {"BeeBulletEnemy", {0, -6}},
    {"BulletEnemy", {6, 0}},
};

// The flight fields live on two separate component types, so both are tried in turn. An object
// with neither is left unchanged.
void setFlight(eng::SceneObject& o, float speed, Direction d) {
    if (auto* s = o.get<BulletEnemyCommond>()) {
        s->bulletSpeed = speed;
        s->MY_DIRECTION = d;
    } else if (auto* f = o.get<BulletEnemy>()) {
        f->bulletSpeed = speed;
        f->MY_DIRECTION = d;
    }
}

TEST_F(ProjectilesTest, AShotMadeOffScreenGoesOnItsFirstFrameAndOneOnScreenFlies) {
    for (const FlyingKind& k : kFlyingKinds) {
        SCOPED_TRACE(k.recipe);
        eng::Ref<eng::SceneObject> seen = shot(k.recipe, {0, 2});
        // The view ends near x = 9, so 40 is well outside it while the twin at 0 is well inside.
        eng::Ref<eng::SceneObject> unseen = shot(k.recipe, {40, 2});
        setFlight(*seen, 6, Direction::LEFT);
        setFlight(*unseen, 6, Direction::LEFT);
        rt.run(1, kDt);  // made between frames: judged from the next frame on
        ASSERT_FALSE(gone(unseen));
        // Sampled after the first frame, so the difference below covers exactly one frame of
        // flight.
        const Vec2 before = seen->position2();
        rt.run(1, kDt);
        EXPECT_TRUE(gone(unseen)) << "off screen: gone on its first drawn frame";
        ASSERT_FALSE(gone(seen));
        const Vec2 moved = seen->position2() - before;
        EXPECT_NEAR(moved.x, k.perSecond.x * kDt, 1e-4f);
        EXPECT_NEAR(moved.y, k.perSecond.y * kDt, 1e-4f);
        rt.destroy(seen.get());
        rt.run(1, kDt);
    }
}

TEST_F(ProjectilesTest, FlightDirectionComesFromMyDirectionAndTheSignOfTheSpeed) {
    struct Case {
        Direction direction;
        float speed;
        float dx;  // world units per second
    };
    // LEFT keeps the sign of the speed and RIGHT flips it, so RIGHT with -5 flies at +5.
    const Case cases[] = {
        {Direction::LEFT, 5, +5},
        {Direction::LEFT, -5, -5},
        {Direction::RIGHT, 5, -5},
        {Direction::RIGHT, -5, +5},
    };
    for (const char* recipe : {"PlantBulletEnemy", "TrunktBulletEnemy", "BulletEnemy"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(recipe) + " speed " + std::to_string(c.speed) +
                         (c.direction == Direction::LEFT ? " LEFT" : " RIGHT"));
            eng::Ref<eng::SceneObject> s = shot(recipe, {0, 2});
            setFlight(*s, c.speed, c.direction);
            rt.run(1, kDt);
            float x = s->position().x;
            // 30 frames are half a second: a speed of 5 covers 2.5 units, which keeps the shot
            // well inside the view.
            rt.run(30, kDt);
            EXPECT_NEAR(s->position().x - x, c.dx * 0.5f, 1e-3f);
            rt.destroy(s.get());
            rt.run(1, kDt);
        }
}

TEST_F(ProjectilesTest, SpinningKindsKeepFlyingAlongWorldXWhileTheyTurn) {
    eng::Ref<eng::SceneObject> pea = shot("PlantBulletEnemy", {0, 2});
    eng::Ref<eng::SceneObject> knot = shot("TrunktBulletEnemy", {0, 3});
    eng::Ref<eng::SceneObject> fire = shot("BulletEnemy", {0, 4});
    rt.run(20, kDt);
    // After 20 frames the pea has turned by -120 degrees. Were it flying along its own turned axis
    // its height would have changed, so a constant y shows that flight ignores the spin.
    EXPECT_NEAR(pea->position().y, 2, 1e-4f);
    EXPECT_NEAR(fire->position().y, 4, 1e-4f);
    EXPECT_NEAR(pea->get<BulletEnemyCommond>()->angle, -360.f * 20 * kDt, 0.01f)
        << "the template's RIGHT spins the pea backwards";
    EXPECT_NEAR(fire->get<BulletEnemy>()->angle, -1080.f * 20 * kDt, 0.01f);
    EXPECT_FLOAT_EQ(knot->rotation(), 0) << "the trunk's shot does not spin in flight";
}

TEST_F(ProjectilesTest, TheFirstSolidThingBreaksAShotUpOnceAndItFadesAway) {
    struct Case {
        const char* recipe;
        float life;  // seconds from the hit to removal
    };
    // The last kind fades in about half the time of the others, so its run below is shorter too.
    const Case cases[] = {{"PlantBulletEnemy", 1.0f},
                          {"TrunktBulletEnemy", 1.0f},
                          {"BeeBulletEnemy", 1.0f},
                          {"BulletEnemy", 0.51f}};
    floor(-20, 20);  // what the stinger meets
    // A broken shot falls through everything: a wide view keeps it on screen meanwhile.
    camera->get<eng::OrthoCamera>()->size = 20;
    // Raised by 3 before use, so the shots start at x = -3, 0, 3 and 6, each at a fresh spot on
    // the shared floor.
    float at = -6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        at += 3;
        // The floor under a stinger, a wall ahead of the others.
        const bool falls = std::string(c.recipe) == "BeeBulletEnemy";
        // The block is 1 wide and centred 1.5 ahead, so its near face is 1 unit from the shot's
        // centre. At speed 6 that is at most 10 frames away, and the stinger's 1.5 units down take
        // at most 15, both far below the limit of 60.
        eng::SceneObject* target = falls ? nullptr : block({at + 1.5f, 3}, {1, 1});
        eng::Ref<eng::SceneObject> s = shot(c.recipe, falls ? Vec2{at, 1.5f} : Vec2{at, 3});
        setFlight(*s, 6, Direction::LEFT);
        eng::Sprite* sprite = s->get<eng::Sprite>();
        auto* body = s->get<eng::PhysicsBody>();
        bool hit = false;
        for (int i = 0; i < 60 && !hit; ++i) {
            rt.run(1, kDt);
            auto* common = s->get<BulletEnemyCommond>();
            hit = common ? bool(common->isDie) : bool(s->get<BulletEnemy>()->isDie);
        }
        ASSERT_TRUE(hit);
        EXPECT_FALSE(s->get<eng::BoxCollision>()->enabled()) << "no second contact";
        EXPECT_FLOAT_EQ(body->gravityScale, 3);
        // The hop is the flight speed divided by -7, here about -0.86 for a shot that flew toward
        // +x.
        EXPECT_NEAR(body->velocity().x, 6.f / -7.f, 0.3f) << "hops back against its flight";
        EXPECT_GT(sprite->frame.find("_hit"), 0u) << sprite->frame;
        // The cast cuts the frame count down, so this stops at least 0.05 s before the end of the
        // fade. The 6 frames that follow add 0.1 s and carry it past the end: for 0.51 s that is
        // 27 frames, then 33, or 0.55 s.
        rt.run(int((c.life - 0.05f) / kDt), kDt);
        ASSERT_FALSE(gone(s));
        EXPECT_LT(sprite->color.a, 0.35f) << "fading to clear";
        rt.run(6, kDt);
        EXPECT_TRUE(gone(s));
        // The stinger broke on the shared floor and has no target of its own to remove.
        if (target) rt.destroy(target);
    }
}

// Calls the after-hit routine directly, with no hero in the world. Unlike a shot broken by
// something solid, this one keeps its box enabled.
TEST_F(ProjectilesTest, AShotThatHurtTheHeroHopsFallsAndFadesWithItsBoxStillOn) {
    for (const char* recipe :
         {"PlantBulletEnemy", "TrunktBulletEnemy", "BeeBulletEnemy", "SlimeBullet"}) {
        SCOPED_TRACE(recipe);
        eng::SceneObject* ground = floor(-5, 5);
        eng::Ref<eng::SceneObject> s = shot(recipe, {0, 1});
        auto* b = s->get<BulletEnemyCommond>();
        // A speed of 7 makes the hop, a seventh of it, exactly 1.
        b->bulletSpeed = 7;
        b->MY_DIRECTION = Direction::RIGHT;
        rt.run(1, kDt);
        b->AfterFinishCollition();
        EXPECT_TRUE(b->isDie);
        EXPECT_TRUE(s->get<eng::BoxCollision>()->enabled());
        auto* body = s->get<eng::PhysicsBody>();
        EXPECT_FLOAT_EQ(body->gravityScale, 3);
        rt.run(1, kDt);
        EXPECT_NEAR(body->velocity().x, 1, 1e-3f) << "RIGHT flies to -x, so it hops to +x";
        EXPECT_GT(body->velocity().y, 3) << "up at 4, gravity 3 pulling";
        const float x = s->position().x;
        // Counting the frame already run, this ends a little before 1 s has passed, and the 7
        // frames further down end a little after it.
        rt.run(int(0.9f / kDt), kDt);
        ASSERT_FALSE(gone(s));
        EXPECT_GT(s->position().x, x) << "carried by its body, not by its flight";
        rt.run(7, kDt);
        EXPECT_TRUE(gone(s)) << "gone 1 s after";
        rt.destroy(ground);
    }
}

TEST_F(ProjectilesTest, ASlimeBlobLiesWhereItWasDroppedAndDriesUpAfterALittleOverASecond) {
    floor(-5, 5);
    // The block is 0.4 wide around x = 0.6, so its near face is at 0.4.
    block({0.6f, 0.5f}, {0.4f, 1});  // a wall right beside it
    eng::Ref<eng::SceneObject> blob = shot("SlimeBullet", {0, 0.05f});
    // Still there after about 1.05 s and gone about 0.1 s later, which pins the lifetime between
    // the two.
    rt.run(int(1.05f / kDt), kDt);
    ASSERT_FALSE(gone(blob));
    EXPECT_NEAR(blob->position().x, 0, 1e-4f);
    EXPECT_NEAR(blob->position().y, 0.05f, 1e-4f);
    EXPECT_FALSE(blob->get<SlimeBullet>()->isDie) << "ground and walls mean nothing to it";
    rt.run(int(0.1f / kDt), kDt);
    EXPECT_TRUE(gone(blob));
}

TEST_F(ProjectilesTest, AShotMadeInsideItsShooterLeavesWithoutStoppingOrShovingIt) {
    floor(-20, 20);
    auto* shooter = enemy({0, 0}, +1);
    rt.run(30, kDt);  // settled
    const Vec2 shooterAt = shooter->object().position2();
    eng::SceneObject* s = shot("PlantBulletEnemy", shooter->playerCheck->position2());
    auto* pea = s->get<BulletEnemyCommond>();
    pea->bulletSpeed = -5;  // RIGHT with a negative speed: toward +x
    // The box goes off within this call, before a frame has run, so the pea has no contact with
    // the body it starts in.
    pea->leaveFrom(shooter->object());
    EXPECT_FALSE(s->get<eng::BoxCollision>()->enabled());
    rt.run(30, kDt);
    EXPECT_FALSE(pea->isDie);
    EXPECT_FALSE(pea->isLeavingShooter());
    EXPECT_TRUE(s->get<eng::BoxCollision>()->enabled()) << "solid again once clear";
    // 30 frames at speed 5 carry the pea 2.5 units, enough to be clear of the shooter and have its
    // box back.
    EXPECT_GT(s->position().x, shooterAt.x + 2);
    EXPECT_NEAR(shooter->object().position().x, shooterAt.x, 1e-3f);
}

}  // namespace

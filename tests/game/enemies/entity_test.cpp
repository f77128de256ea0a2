// The enemy entity: start-up, sensors, the damage contract and death.

#include <gtest/gtest.h>

#include "engine/levels/map_builder.h"
#include "engine/physics/queries.h"
#include "engine/render/ortho_camera.h"
#include "engine/render/render_system.h"
#include "tests/game/enemies/enemy_fixture.h"

using namespace enemy_test;
using eng::Vec2;
using eng::Vec3;

namespace {
// Checks the rules of the generic enemy: how it starts, what its sensor points find, what the
// different hits do and how it dies. enemy() assembles a bare body with known sensor positions,
// for exact distances, while walker() takes the content recipe where the animation graph, the dust
// or being drawn matters. Either way a frame has to run first, because facing and health are taken
// from the record at start-up. Tests with several cases that need a floor spread them along x in
// one world.
struct EntityTest : EnemyWorld {};
}  // namespace

TEST_F(EntityTest, StartUpTakesFacingAndHealthFromTheRecord) {
    floor(-10, 10);
    EnemyCommond* left = enemy({-3, 0}, -1, 7);
    EnemyCommond* right = enemy({3, 0}, +1, 2);
    rt.run(1, kDt);

    // The art faces left, so facing left keeps the scale at 1 and facing right mirrors it with x =
    // -1. Facing and scale have to change together, as the Flip below shows.
    EXPECT_EQ(left->facingDirection, -1);
    EXPECT_EQ(left->object().localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(right->facingDirection, +1);
    EXPECT_EQ(right->object().localScale(), Vec3(-1, 1, 1));
    EXPECT_FLOAT_EQ(left->currentHealth, 7);
    EXPECT_FLOAT_EQ(right->currentHealth, 2);
    EXPECT_FALSE(left->isActive);

    right->Flip(true);
    EXPECT_EQ(right->facingDirection, -1);
    EXPECT_EQ(right->object().localScale(), Vec3(1, 1, 1));
}

TEST_F(EntityTest, WallAndTrapRaysRunAlongTheRightAxisWhateverTheFacing) {
    // Facing right, the sensor sits at the right front: a wall 0.1 ahead is seen.
    // Facing left, the ray still points to +x, back into the body: a wall 0.1 ahead of the
    // left front is not seen until the sensor point lies inside it.
    struct Case {
        const char* what;
        int facing;
        float wallGap;  // from the sensor point to the wall face, along the facing
        bool trap;
        bool wall, trapSeen;
    };
    const Case cases[] = {
        {"right, wall within reach", +1, 0.1f, false, true, false},
        {"right, wall out of reach", +1, 0.3f, false, false, false},
        {"right, trap within reach", +1, 0.1f, true, false, true},
        {"left, wall just ahead", -1, 0.1f, false, false, false},
        {"left, sensor inside the wall", -1, -0.05f, false, true, false},
        {"left, sensor inside a trap", -1, -0.05f, true, false, true},
    };
    float x = -40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 12;
        floor(x - 5, x + 5);
        EnemyCommond* e = enemy({x, 0}, c.facing);
        // The sensor lies 0.45 ahead of the centre on the side the enemy faces. Facing right with
        // a gap of 0.1, it is at x + 0.45 and the wall begins at x + 0.55. Facing left with -0.05,
        // it is at x - 0.45 and the wall begins at x - 0.4, so the point is 0.05 inside.
        float sensorX = x + c.facing * -kWallCheckLocal.x;
        float face = sensorX + c.facing * c.wallGap;
        Vec2 centre{face + c.facing * 0.5f, 2};
        block(centre, {1, 4}, c.trap ? kTrap : kGround, c.trap ? "trap" : "wall");
        rt.run(1, kDt);
        EXPECT_EQ(e->CheckWall(), c.wall);
        EXPECT_EQ(e->CheckTrap(), c.trapSeen);
    }
}

TEST_F(EntityTest, TheRightAxisTurnsWithTheRotation) {
    // Turned a quarter to the left, the right axis points up: a ceiling right above the wall
    // sensor is what the wall ray finds.
    EnemyCommond* e = enemy({0, 0}, -1);
    e->get<eng::PhysicsBody>()->gravityScale = 0;
    e->object().setRotation(90);
    Vec2 sensor = e->wallCheck->position2();
    // The centre is 0.6 above the sensor and half the height is 0.5, so the lower face is 0.1
    // away, the gap the wall ray could bridge in the test above.
    block(sensor + Vec2{0, 0.6f}, {4, 1}, kGround, "ceiling");
    rt.run(1, kDt);
    EXPECT_TRUE(e->CheckWall());
}

TEST_F(EntityTest, LedgeGroundAndHeroSensors) {
    floor(-5, 0.2f);
    hero({-2.f, 0.6f});  // 2 units ahead of a left-facing enemy's playerCheck
    EnemyCommond* e = enemy({0, 0}, -1);
    rt.run(5, kDt);

    EXPECT_TRUE(e->CheckLedge()) << "floor under the ledge sensor";
    EXPECT_TRUE(e->CheckGround());
    e->DoChecks();
    EXPECT_TRUE(e->isDectectingLedge);
    // The hero's body is 0.6 wide, so its near face is at 1.7: inside the reach of 3 but beyond
    // that of 1.
    EXPECT_TRUE(e->isPlayerInMinAgroRange) << "hero 2 ahead, reach 3";
    EXPECT_FALSE(e->performCloseRangeAction) << "close-range reach 1";
    EXPECT_TRUE(e->CheckPlayerInMaxAgroRange());

    e->Flip();  // now the ledge sensor hangs past the floor's end and the hero is behind
    rt.run(1, kDt);
    e->DoChecks();
    EXPECT_FALSE(e->isDectectingLedge);
    EXPECT_FALSE(e->isPlayerInMinAgroRange);
    EXPECT_FALSE(e->CheckPlayerInMaxAgroRange());
}

TEST_F(EntityTest, HeroReachesFollowTheirOwnLengths) {
    floor(-10, 10);
    hero({-3.5f, 0.6f});  // nearest face at 3.2 from playerCheck
    EnemyCommond* e = enemy({0, 0}, -1);
    rt.run(2, kDt);
    // 3.2 is just past the shorter reach of 3 and still inside the longer one, so the two cannot
    // share a length.
    EXPECT_FALSE(e->CheckPlayerInMinAgroRange());
    EXPECT_TRUE(e->CheckPlayerInMaxAgroRange());
    EXPECT_FALSE(e->CheckPlayerInCloseRangeAction());
}

TEST_F(EntityTest, ContactDamageFollowsTheContract) {
    struct Case {
        const char* what;
        float health;
        bool top, star;
        int result;
        float healthAfter;
        bool dies;
        std::vector<std::string> sounds;
    };
    const std::string stomp = "_soundJumpHeadEnemy";
    const std::string starKill = "_soundEnemygetDameFromStarEffect";
    // Star power outranks the side of the contact: it empties the health whatever the damage, even
    // 30 against a hit of 1. Without it a contact from above takes the damage given, so 3 becomes
    // 2, and one from the side takes nothing and hurts the hero instead.
    const Case cases[] = {
        {"stomp on health 3", 3, true, false, Entity::kStompLanded, 2, false, {stomp}},
        {"stomp on health 1", 1, true, false, Entity::kStompLanded, 0, true, {stomp}},
        {"side touch", 3, false, false, Entity::kHurtsHero, 3, false, {}},
        {"star touch from the side", 30, false, true, Entity::kHarmless, 0, true, {starKill}},
        {"star stomp", 3, true, true, Entity::kHarmless, 0, true, {starKill}},
    };
    float x = -40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 10;
        floor(x - 3, x + 3);
        EnemyCommond* e = enemy({x, 0}, -1, c.health);
        rt.run(1, kDt);
        eng::Audio::clearRecord();
        EXPECT_EQ(e->getAndSetAttack(1, c.top, true, c.star), c.result);
        EXPECT_FLOAT_EQ(e->currentHealth, c.healthAfter);
        EXPECT_EQ(e->isDie, c.dies);
        EXPECT_EQ(sounds(), c.sounds);
    }
}

TEST_F(EntityTest, ShotsTakeHealthAndKillAtZero) {
    floor(-10, 10);
    EnemyCommond* tough = enemy({-3, 0}, -1, 3);
    EnemyCommond* weak = enemy({3, 0}, -1, 1);
    rt.run(1, kDt);
    tough->getAttack(1);
    weak->getAttack(1);
    EXPECT_FLOAT_EQ(tough->currentHealth, 2);
    EXPECT_FALSE(tough->isDie);
    EXPECT_TRUE(weak->isDie);
    EXPECT_TRUE(sounds().empty()) << "the shot plays its own";
}

TEST_F(EntityTest, TheAnimatorFamilyHasOneBooleanOnAndTheDustFollowsIt) {
    floor(-5, 5);
    EnemyCommond* w = walker({0, 0});
    rt.run(1, kDt);
    const char* family[] = {"IsIDE",     "IsRun", "IsAttack",    "IsDie",
                            "IsHitWall", "IsHit", "IsFindEnemy", "IsWaitingAttack"};
    for (const char* on : {"IsRun", "IsHit", "IsAttack", "IsFindEnemy"}) {
        SCOPED_TRACE(on);
        w->MysetParamAnim(on);
        // All eight are read on each pass, since a boolean left on from the previous one would let
        // the graph answer to two states at once.
        for (const char* b : family) EXPECT_EQ(w->anim->getBool(b), std::string(b) == on) << b;
        bool dusty = std::string(on) == "IsRun" || std::string(on) == "IsAttack";
        EXPECT_EQ(w->myParticle->isPlaying(), dusty);
    }
}

TEST_F(EntityTest, AStompedWalkerShowsItsHurtStateAndADeadOneIsDrawnInFront) {
    floor(-5, 5);
    EnemyCommond* hurt = walker({-2, 0});
    EnemyCommond* dead = walker({2, 0});
    rt.run(2, kDt);
    hurt->getAndSetAttack(1, true, false, false);  // 2 health: survives
    dead->getAttack(2);
    rt.run(1, kDt);
    EXPECT_EQ(hurt->anim->currentState(), "IsHit");
    EXPECT_EQ(dead->anim->currentState(), "IsHit");
    EXPECT_EQ(hurt->m_renderer->sortingOrder, 0);
    EXPECT_EQ(dead->m_renderer->sortingOrder, 10);
    // The hurt walker looks around once its hurt clip is over, then patrols again.
    seconds(0.6f);
    EXPECT_EQ(hurt->anim->currentState(), "IsFindEnemy");
    EXPECT_EQ(dead->anim->currentState(), "IsHit") << "a dying walker stays hurt as it falls";
    // The waits are aimed inside the states, not at their borders: the 0.6 s above lands in the
    // look-around, and 1.6 s more is past its end.
    seconds(1.6f);
    EXPECT_EQ(hurt->anim->currentState(), "IsRun");
}

TEST_F(EntityTest, AWalkerBecomesActiveOnlyOnceACameraHasDrawnIt) {
    // Being seen comes from drawing, so the render system and a camera are needed here. A half
    // height of 3 around the origin shows the walker at 1 and leaves the one at 60 far outside the
    // picture.
    eng::RenderSystem::ensure();
    eng::SceneObject* cam = rt.create("camera");
    cam->add<eng::OrthoCamera>()->size = 3;
    floor(-100, 100);
    EnemyCommond* near = walker({1, 0});
    EnemyCommond* far = walker({60, 0});
    rt.run(3, kDt);
    EXPECT_TRUE(near->isActive);
    EXPECT_FALSE(far->isActive);
    EXPECT_NE(far->object().position().x, 60) << "a runner patrols before it is seen";
    cam->setPosition(Vec2{60, 0});
    rt.run(2, kDt);
    EXPECT_TRUE(far->isActive);
    cam->setPosition(Vec2{-60, 0});
    rt.run(2, kDt);
    EXPECT_TRUE(far->isActive) << "once seen, active for good";
}

TEST_F(EntityTest, ADyingEnemyPopsUpFallsThroughTheFloorAndIsGoneTwoSecondsLater) {
    floor(-10, 10);
    EnemyCommond* e = enemy({0, 0}, -1, 1);
    rt.run(30, kDt);  // settled on the floor
    // The enemy is destroyed during the test, so its object is held by a reference that turns
    // empty; e itself must not be used after that.
    eng::Ref<eng::SceneObject> body = &e->object();

    EXPECT_EQ(e->getAndSetAttack(1, true, false, false), Entity::kStompLanded);
    EXPECT_TRUE(e->isDie);
    EXPECT_FALSE(e->get<eng::BoxCollision>()->enabled());
    EXPECT_FLOAT_EQ(e->rb->gravityScale, 2);
    EXPECT_FLOAT_EQ(e->rb->velocity().y, 6);

    float startY = body->position().y;
    // A launch at 6 against a gravity of 19.62 rises about 0.92 and takes 0.3 s to do so, which
    // leaves most of the 60 frames for the fall past the floor.
    float peak = startY;
    for (int i = 0; i < 60; ++i) {
        rt.run(1, kDt);
        peak = std::max(peak, body->position().y);
    }
    // Up by about v^2 / 2g with g = 2 x 9.81, then down through the floor.
    EXPECT_NEAR(peak - startY, 36.f / (2 * 2 * 9.81f), 0.1f);
    EXPECT_LT(body->position().y, -1);
    ASSERT_TRUE(body) << "still there before 2 s";

    // Together with the 60 frames above this makes 121, one more than the 2 s the body is kept.
    rt.run(61, kDt);
    EXPECT_FALSE(body) << "gone 2 s after dying";
}

TEST_F(EntityTest, KinematicEnemiesFallToo) {
    EnemyCommond* e = enemy({0, 5}, -1, 1);
    // A kinematic body takes no pull from gravity, so dying has to make it one that falls. From
    // 5.4, after 1 s, 6 up less 9.81 down leaves it near 1.6, far below the limit of 4.4.
    e->get<eng::PhysicsBody>()->bodyType = eng::BodyType::Kinematic;
    rt.run(1, kDt);
    e->Die();
    rt.run(60, kDt);  // up 6 for 0.6 s, then under gravity x2: well below the start after 1 s
    EXPECT_LT(e->object().position().y, 5.4f - 1);
}

TEST_F(EntityTest, RunningIntoATrapKills) {
    block({0, -0.5f}, {4, 1}, kTrap, "spikes");
    // The enemy drops from 1 onto the spikes. With 30 health and no attack called, only the
    // contact itself can be what kills it.
    EnemyCommond* e = enemy({0, 1}, -1, 30);
    rt.run(60, kDt);
    EXPECT_TRUE(e->isDie);
}

TEST_F(EntityTest, OtherContactsDoNotKill) {
    floor(-4, 4);
    wallLeftOf(-1);
    EnemyCommond* e = enemy({-0.5f, 0.5f}, -1, 30);
    rt.run(60, kDt);
    EXPECT_FALSE(e->isDie);
}

TEST_F(EntityTest, MissingRecordAndSensorsAreReportedNotFatal) {
    eng::SceneObject* o = rt.create("bare");
    o->add<eng::PhysicsBody>();
    o->add<eng::BoxCollision>();
    EnemyCommond* e = o->add<EnemyCommond>();
    rt.run(1, kDt);
    // The sensor points were never set, so the wall check has to answer no instead of reading a
    // position.
    e->DoChecks();
    EXPECT_FALSE(e->isDetectingWall);
    EXPECT_FLOAT_EQ(e->currentHealth, 30) << "defaults of a new record";
    EXPECT_TRUE(eng::Log::contains("missing EntityDataATypeObject"));
}

TEST_F(EntityTest, ACopiedEnemyCarriesItsOwnRecord) {
    floor(-10, 10);
    EnemyCommond* e = enemy({0, 0}, -1, 3);
    rt.run(1, kDt);
    eng::SceneObject* copy = rt.instantiate(e->object(), Vec2{4, 0.4f});
    auto* ce = copy->get<EnemyCommond>();
    ASSERT_TRUE(ce->entityData);
    // The copy's pointers must lead into the copy: its own record and its own sensor child. If
    // they still pointed at the original, tuning one enemy would change the other, and the copy
    // would sense from the wrong place.
    EXPECT_NE(ce->entityData.get(), e->entityData.get());
    EXPECT_EQ(ce->wallCheck->parent(), copy);
    ce->entityData->maxHealth = 9;
    EXPECT_FLOAT_EQ(e->entityData->maxHealth, 3);
}

// The walker as a level places it: its template on a small map.
TEST_F(EntityTest, TheWalkerTemplatePatrolsAFixtureMapFloor) {
    auto built = eng::MapBuilder::loadFile(
        LEAPLING_SOURCE_DIR "/tests/game/enemies/fixtures/walker_patrol.tmj", nullptr);
    ASSERT_TRUE(built) << built.error();
    auto* w = rt.findComponent<EnemyCommond>();
    ASSERT_NE(w, nullptr);
    eng::Vec2 start = w->object().position2();
    rt.run(1, kDt);
    EXPECT_EQ(w->facingDirection, +1) << "the map's own beginDirection";
    EXPECT_FLOAT_EQ(w->currentHealth, 2);
    float minX = start.x, maxX = start.x;
    for (int i = 0; i < 60 * 9; ++i) {
        rt.run(1, kDt);
        minX = std::min(minX, w->object().position().x);
        maxX = std::max(maxX, w->object().position().x);
    }
    // The floor runs from x = 2 to 12: the walker paces it end to end and never falls.
    EXPECT_NEAR(w->object().position().y, start.y, 0.05f);
    // The bounds work in pairs: coming within 1 of both ends proves that the walker crossed the
    // whole floor in the 9 s, and staying between 2 and 12 proves that it turned in time.
    EXPECT_LT(minX, 3);
    EXPECT_GT(maxX, 11);
    EXPECT_GT(minX, 2);
    EXPECT_LT(maxX, 12);
}

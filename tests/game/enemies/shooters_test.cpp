// The plant and the trunk as the content makes them: when they shoot, which way, how often.

#include <gtest/gtest.h>

#include "engine/render/ortho_camera.h"
#include "engine/render/render_system.h"
#include "game/enemies/BulletEnemyCommond.h"
#include "game/enemies/PlantEnemy.h"
#include "game/enemies/TrunkEnemy.h"
#include "tests/game/enemies/enemy_fixture.h"

using namespace enemy_test;
using eng::Vec2;

namespace {

// Runs the plant and the trunk from their own recipes and watches when they fire and which way the
// shots go. make() places a shooter on a floor, hero() supplies the target, and shotsIn() steps
// the world while counting shots that were not there a frame earlier. The camera matters because
// shots outside its view are removed, so tests that work away from the origin move it along.
struct ShootersTest : EnemyWorld {
    eng::SceneObject* camera = nullptr;

    void SetUp() override {
        EnemyWorld::SetUp();
        eng::RenderSystem::ensure();
        camera = rt.create("camera");
        camera->add<eng::OrthoCamera>()->size = 6;
    }

    template <class T>
    T* make(const char* recipe, Vec2 feet, int beginDirection = -1) {
        eng::SceneObject* proto = eng::Recipes::prototype(recipe);
        EXPECT_NE(proto, nullptr) << recipe;
        if (!proto) return nullptr;
        eng::SceneObject* o = rt.instantiate(*proto, feet);
        // Set on the clone before it has run a frame, so the shooter starts out already facing
        // this way.
        o->get<EntityDataATypeObject>()->beginDirection = beginDirection;
        return o->get<T>();
    }

    // Runs, counting the shots made (each shot seen on its first frame, at its shooter).
    template <class Shot>
    int shotsIn(float seconds, std::vector<float>* flightX = nullptr) {
        int made = 0;
        // Shots already flying are noted first so that they are not counted as new.
        std::vector<Shot*> before = rt.findComponents<Shot>();
        // Adding a half rounds to the nearest whole frame. Plain truncation could lose one: 1.2 s
        // is to be 72 frames, and a call with kDt exactly one.
        for (int i = 0; i < int(seconds / kDt + 0.5f); ++i) {
            rt.run(1, kDt);
            for (Shot* s : rt.findComponents<Shot>())
                if (std::find(before.begin(), before.end(), s) == before.end()) {
                    ++made;
                    if (flightX) flightX->push_back(s->object().position().x);
                }
            // Renewed after each frame, so a shot counts once, and one that has since vanished is
            // dropped from the list.
            before = rt.findComponents<Shot>();
        }
        return made;
    }
};

TEST_F(ShootersTest, APlantFiresOncePerLookWaitShootRestPassWhileTheHeroStaysInRange) {
    floor(-10, 10);
    auto* plant = make<PlantEnemy>("PlantEnemy", {3, 0});
    hero({-1, 0.6f});  // 4 ahead, within minAgroDistance
    int attacks = 0;
    std::string last;
    int shots = 0;
    for (int i = 0; i < 6 * 60; ++i) {
        // One frame per call, so the state can be looked at after each of them.
        shots += shotsIn<PlantBulletEnemy>(kDt);
        const std::string now = plant->anim->currentState();
        // Counts entries into the attack, not the frames spent in it.
        if (now == "IsAttack" && last != "IsAttack") ++attacks;
        last = now;
    }
    // 6 s divided by 1.8 s is 3.3 passes, so three or four attacks fit depending on how the first
    // one falls.
    EXPECT_GE(attacks, 3) << "about one every 1.8 s";
    EXPECT_LE(attacks, 4);
    EXPECT_EQ(shots, attacks) << "one pea per pass";
}

TEST_F(ShootersTest, APlantWithNobodyOnItsRayNeverShoots) {
    floor(-10, 10);
    make<PlantEnemy>("PlantEnemy", {3, 0});
    hero({3 + 3.f, 0.6f});  // behind it
    // The same 4 units ahead as the hero who does draw fire in the test above, so height alone
    // makes the difference.
    hero({3 - 4.f, 3.f});   // ahead, but above its ray
    EXPECT_EQ(shotsIn<PlantBulletEnemy>(5), 0);
}

TEST_F(ShootersTest, ShotsFlyTheWayTheShooterFacesWithTheTemplatesRightAndAwayWithLeft) {
    struct Case {
        int facing;
        Direction templateDirection;
        int flies;  // sign of the pea's x motion
    };
    // The shot flies along the facing with RIGHT and against it with LEFT: facing -1 with LEFT
    // gives +1.
    const Case cases[] = {{-1, Direction::RIGHT, -1},
                          {+1, Direction::RIGHT, +1},
                          {-1, Direction::LEFT, +1},
                          {+1, Direction::LEFT, -1}};
    eng::SceneObject* pea = eng::Recipes::prototype("PlantBulletEnemy");
    ASSERT_NE(pea, nullptr);
    floor(-10, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.facing) +
                     (c.templateDirection == Direction::LEFT ? " LEFT" : " RIGHT"));
        // Written to the prototype before the plant exists, because the plant makes its peas
        // itself and the test has no other chance to set their direction before they fly.
        pea->get<PlantBulletEnemy>()->MY_DIRECTION = c.templateDirection;
        auto* plant = make<PlantEnemy>("PlantEnemy", {0, 0}, c.facing);
        eng::SceneObject* h = hero({c.facing * 4.f, 0.6f});
        std::vector<float> startX;
        // 1.2 s is shorter than one full pass of about 1.8 s, so exactly one pea is expected.
        ASSERT_EQ(shotsIn<PlantBulletEnemy>(1.2f, &startX), 1);
        auto* shot = rt.findComponents<PlantBulletEnemy>().front();
        const float x0 = shot->object().position().x;
        rt.run(10, kDt);
        EXPECT_EQ(shot->object().position().x > x0 ? 1 : -1, c.flies);
        EXPECT_FALSE(shot->isDie) << "not stopped by its own shooter";
        rt.destroy(&plant->object());
        rt.destroy(h);
        rt.destroy(&shot->object());
        rt.run(1, kDt);
    }
    // The loop changed the prototype itself and ends on LEFT, so RIGHT is put back for later
    // clones.
    pea->get<PlantBulletEnemy>()->MY_DIRECTION = Direction::RIGHT;
}

TEST_F(ShootersTest, ATrunkStopsToShootOnlyAtAHeroStraightAheadOnItsRay) {
    struct Case {
        const char* where;
        Vec2 hero;  // from the trunk's feet; it faces left
        bool shoots;
    };
    const Case cases[] = {{"ahead on the ray", {-3.5f, 0.6f}, true},
                          {"ahead, above the ray", {-3.5f, 2.5f}, false},
                          {"behind", {3.5f, 0.6f}, false}};
    // The cases stand at x = -20, 0 and 20. Their floors reach 8 to either side and so never
    // touch.
    float at = -40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        at += 20;
        camera->setPosition(Vec2{at, 0});
        floor(at - 8, at + 8);
        auto* trunk = make<TrunkEnemy>("TrunkEnemy", {at, 0});
        eng::SceneObject* h = hero(Vec2{at, 0} + c.hero);
        std::vector<float> madeAt;
        const int shots = shotsIn<TrunktBulletEnemy>(1.5f, &madeAt);
        EXPECT_EQ(shots > 0, c.shoots);
        if (c.shoots) {
            EXPECT_NEAR(madeAt.front(), trunk->object().position().x, 0.2f) << "from its body";
            auto* knot = rt.findComponents<TrunktBulletEnemy>().front();
            // This trunk faces left, so its shot is mirrored.
            EXPECT_FLOAT_EQ(knot->object().localScale().x, -1) << "drawn the way it flies";
        }
        rt.destroy(&trunk->object());
        rt.destroy(h);
        // More than one knot may be in flight by now, so the world is searched for them.
        for (auto* knot : rt.findComponents<TrunktBulletEnemy>()) rt.destroy(&knot->object());
        rt.run(1, kDt);
    }
}

TEST_F(ShootersTest, ATrunkTurnsAtEveryLedgeWhateverItsRecordSays) {
    for (bool mayFall : {false, true}) {
        SCOPED_TRACE(mayFall);
        const float at = mayFall ? 10 : -10;
        camera->setPosition(Vec2{at, 0});
        floor(at - 3, at + 3);
        auto* trunk = make<TrunkEnemy>("TrunkEnemy", {at, 0}, +1);
        // The same flag that lets the generic walker drop off an edge; the trunk has to stay on
        // its floor with either value.
        trunk->object().get<EntityDataATypeObject>()->IsFallGround = mayFall;
        seconds(6);
        EXPECT_NEAR(trunk->object().position().y, 0, 0.05f) << "still on its floor";
        EXPECT_GT(trunk->object().position().x, at - 3);
        EXPECT_LT(trunk->object().position().x, at + 3);
    }
}

}  // namespace

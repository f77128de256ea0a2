// The enemies' shots meeting the hero: a shot that hurt the hero hops, falls and fades and can
// hurt no more; the fire boss's fireball is not told and flies on.

#include "game/enemies/BulletEnemy.h"
#include "game/enemies/BulletEnemyCommond.h"
#include "game/enemies/EntityDataATypeObject.h"
#include "game/enemies/SlimeEnemy.h"
#include "game/level/MyGameManager.h"
#include "tests/game/player/hero_fixture.h"

namespace hero_test {
namespace {

struct EnemyShotsContactTest : HeroWorld {
    void SetUp() override {
        HeroWorld::SetUp();
        MyGameManager::instance = nullptr;
        rt.create("GameManager")->add<MyGameManager>()->m_timerCountDown = 1000;
        floor(-20, 20);
        camera({0, 0})->size = 8;
        spawnHero({0, 0});
        // Big, so the hit shrinks the hero instead of ending the run.
        PlayerEffect::instance->getItem(PlayerEffect::kMushroom);
        seconds(0.2f);
    }
    eng::SceneObject* shot(const char* recipe, eng::Vec2 at) {
        return rt.instantiate(*prototype(recipe), at);
    }
    // Frames until the hero is hurt (false if it never is).
    bool untilHurt(int limit = 120) {
        for (int i = 0; i < limit; ++i) {
            if (hero->isHurtSplash) return true;
            frame(held);
        }
        return hero->isHurtSplash;
    }
};

TEST_F(EnemyShotsContactTest, AShotThatHurtTheHeroHopsFadesAndHurtsNoMore) {
    struct Case {
        const char* recipe;
        eng::Vec2 at;  // from the hero's feet
    };
    // The pea and the knot fly in from the right (their templates carry RIGHT: toward -x), the
    // stinger falls from above, the blob lies where the hero stands.
    const Case cases[] = {{"PlantBulletEnemy", {3, 0.4f}},
                          {"TrunktBulletEnemy", {3, 0.4f}},
                          {"BeeBulletEnemy", {0, 3}},
                          {"SlimeBullet", {0, 0.05f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        PlayerEffect::instance->getItem(PlayerEffect::kMushroom);  // big again after the last hit
        seconds(0.2f);
        eng::Ref<eng::SceneObject> s =
            shot(c.recipe, hero->object().position2() + c.at - eng::Vec2{0, 0.56f});
        auto* b = s->get<BulletEnemyCommond>();
        ASSERT_TRUE(untilHurt());
        EXPECT_TRUE(b->isDie) << "told at once";
        EXPECT_FALSE(b->harmsHeroNow());
        EXPECT_TRUE(s->get<eng::BoxCollision>()->enabled()) << "its box stays on";
        EXPECT_FLOAT_EQ(s->get<eng::PhysicsBody>()->gravityScale, 3);
        const float y = s->position().y;
        frames(6);
        EXPECT_GT(s->position().y, y) << "hops up";
        EXPECT_LT(s->get<eng::Sprite>()->color.a, 1) << "fading";
        seconds(1.f);
        EXPECT_TRUE(!s || s->destroyed()) << "gone 1 s after";
        // Let the flash end before the next case.
        seconds(2.5f);
    }
}

// The hero who stomps a slime bounces straight up and comes down where it stood, on the trail
// it just left: a stomped slime's trail dries up with it.
TEST_F(EnemyShotsContactTest, AStompedSlimesTrailHurtsNobody) {
    eng::SceneObject* slime = rt.instantiate(*prototype("SlimeEnemy"), eng::Vec2{-4, 0});
    auto* record = slime->get<EntityDataATypeObject>();
    record->beginDirection = 1;
    seconds(1.5f);  // walking right, dropping blobs behind it
    ASSERT_FALSE(rt.findComponents<SlimeBullet>().empty());
    auto* slimeEntity = slime->get<Entity>();
    ASSERT_FALSE(slimeEntity->isDie);
    hero->object().setPosition(slime->position2() + eng::Vec2{0, 2.5f});
    body().setVelocity({0, 0});
    for (int i = 0; i < 60 && !slimeEntity->isDie; ++i) frame(held);
    ASSERT_TRUE(slimeEntity->isDie) << "stomped";
    EXPECT_FALSE(untilHurt(90)) << "landed back on its trail";
}

TEST_F(EnemyShotsContactTest, TheFireballHurtsTheHeroWithoutBeingTold) {
    eng::Ref<eng::SceneObject> s =
        shot("BulletEnemy", hero->object().position2() + eng::Vec2{3, 0});
    auto* f = s->get<BulletEnemy>();
    f->MY_DIRECTION = Direction::RIGHT;  // toward -x, at the hero
    bool hurtWhileFlying = false;
    for (int i = 0; i < 120 && !hero->isHurtSplash; ++i) {
        frame(held);
        hurtWhileFlying = hero->isHurtSplash && !f->isDie;
    }
    EXPECT_TRUE(hero->isHurtSplash);
    EXPECT_TRUE(hurtWhileFlying) << "the hurt does not stop it; only a solid touch does";
}

TEST_F(EnemyShotsContactTest, FireAimsAShotTheWayTheHeroFacesAndMirrorsItLikeTheHero) {
    for (bool facingRight : {true, false}) {
        SCOPED_TRACE(facingRight ? "hero faces right" : "hero faces left");
        hero->facingRight = facingRight;
        for (const char* recipe : {"PlantBulletEnemy", "BulletEnemy"}) {
            SCOPED_TRACE(recipe);
            eng::SceneObject* s = shot(recipe, {0, 4});
            const Direction want = facingRight ? Direction::LEFT : Direction::RIGHT;
            if (auto* pea = s->get<BulletEnemyCommond>()) {
                pea->Fire();
                EXPECT_EQ(pea->MY_DIRECTION, want);
            } else {
                s->get<BulletEnemy>()->Fire();
                EXPECT_EQ(s->get<BulletEnemy>()->MY_DIRECTION, want);
            }
            EXPECT_EQ(s->get<eng::Sprite>()->flipX, !facingRight);
            rt.destroy(s);
        }
    }
}

}  // namespace
}  // namespace hero_test

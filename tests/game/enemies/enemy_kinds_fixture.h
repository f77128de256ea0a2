#pragma once
// The enemies as the content makes them (recipe, graph, sensors) in the enemy test world, with
// a camera that sees them (most enemies wait to be seen) and the hits on the hero counted.

#include <string>

#include "engine/levels/recipe.h"
#include "engine/render/ortho_camera.h"
#include "engine/render/render_system.h"
#include "tests/game/enemies/enemy_fixture.h"
#include "tests/game/hero_stand_in.h"

namespace enemy_test {

struct EnemyKindWorld : EnemyWorld {
    eng::SceneObject* camera = nullptr;
    int heroHurts = 0;
    bool heroDead = false, levelOver = false;

    void SetUp() override {
        EnemyWorld::SetUp();
        eng::registerComponent<HeroStandIn>();
        eng::registerComponent<WatchedHero>();
        world = this;
    }
    void TearDown() override {
        world = nullptr;
        EnemyWorld::TearDown();
    }

    // Every hero stand-in reads and counts through the fixture.
    class WatchedHero : public HeroStandIn {
        LP_COMPONENT(WatchedHero, HeroStandIn)
      public:
        bool isDead() const override { return world->heroDead; }
        bool levelOver() const override { return world->levelOver; }
        void hurt() override { ++world->heroHurts; }
    };
    static inline EnemyKindWorld* world = nullptr;
    void addHeroView(eng::SceneObject& h) override { h.add<WatchedHero>(); }

    // A camera over the area, so the enemies there count as seen.
    void watch(eng::Vec2 centre, float halfHeight = 12) {
        eng::RenderSystem::ensure();
        camera = rt.create("camera");
        camera->add<eng::OrthoCamera>()->size = halfHeight;
        camera->setPosition(centre);
    }

    // One enemy from its recipe at `at`; the record is tuned before its start-up runs.
    template <class T>
    T* spawn(const std::string& recipe, eng::Vec2 at, int beginDirection = -1) {
        eng::SceneObject* proto = eng::Recipes::prototype(recipe);
        EXPECT_NE(proto, nullptr) << recipe;
        if (!proto) return nullptr;
        eng::SceneObject* o = rt.instantiate(*proto, at);
        auto* record = o->get<EntityDataATypeObject>();
        record->beginDirection = beginDirection;
        T* t = o->get<T>();
        t->entityData = record;
        return t;
    }

    // A hero stand-in the bat can find (tagged "Player").
    eng::SceneObject* taggedHero(eng::Vec2 at) {
        eng::SceneObject* h = hero(at);
        h->setTag("Player");
        return h;
    }

    static float x(const Entity* e) { return e->object().position().x; }
    static float y(const Entity* e) { return e->object().position().y; }
    // The animator's state ("" before the enemy has started).
    static std::string state(const Entity* e) {
        auto* a = e->get<eng::SpriteAnimator>();
        return a ? a->currentState() : std::string();
    }
    // Frames until the enemy is in `s` (at most `limit`); false if it never got there.
    bool runUntilState(const Entity* e, const std::string& s, int limit = 300) {
        for (int i = 0; i < limit && state(e) != s; ++i) rt.run(1, kDt);
        return state(e) == s;
    }
};

}  // namespace enemy_test

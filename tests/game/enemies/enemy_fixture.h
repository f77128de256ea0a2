#pragma once
// Small levels built in code for the enemy tests: a floor, walls, traps, a hero stand-in and
// generic enemies with their four sensor points, run by a Runtime at a fixed 60 frames a second.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animator/graph_library.h"
#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/levels/recipe.h"
#include "engine/physics/physics_world.h"
#include "game/enemies/EnemyCommond.h"
#include "game/sound/SoundEngine.h"
#include "tests/support/fresh_engine.h"

namespace enemy_test {

// Which side a contact comes from, for the contact-rule tables.
inline constexpr bool kTop = true, kSide = false;

constexpr int kPlayer = 8, kEnemy = 9, kGround = 10, kTrap = 11, kDeco = 12;
constexpr float kDt = 1.f / 60.f;

// Body 0.8 x 0.8 with its centre 0.4 above its feet; the art faces left, so the front is -x.
constexpr float kHalf = 0.4f;
constexpr eng::Vec2 kWallCheckLocal{-0.45f, 0};  // a little beyond the front edge
constexpr eng::Vec2 kLedgeCheckLocal{-0.45f, -0.3f};
constexpr eng::Vec2 kPlayerCheckLocal{0, 0};
constexpr eng::Vec2 kGroundCheckLocal{0, -kHalf};

struct EnemyWorld : FreshEngine {
    eng::Runtime rt;

    void SetUp() override {
        // The walker's graph counts its frames in the built atlases.
        eng::AnimationGraphs::setDirectory(LEAPLING_BINARY_DIR "/assets");
        // The real sound service, music off: the record then holds the effects played.
        eng::Audio::useSilentBackend();
        SoundEngine::m_isSoundMusic = false;
        SoundEngine::instance = nullptr;
        if (eng::SceneObject* sound = eng::Recipes::prototype("SoundEngine"))
            SoundEngine::instance = rt.instantiate(*sound)->get<SoundEngine>();
        eng::Layers::setName(kPlayer, "Player");
        eng::Layers::setName(kEnemy, "Enemy");
        eng::Layers::setName(kGround, "Ground");
        eng::Layers::setName(kTrap, "Trap");
        eng::Layers::setName(kDeco, "Deco");
    }

    // A static box: floor, wall or platform. `at` is the centre.
    eng::SceneObject* block(eng::Vec2 at, eng::Vec2 size, int layer = kGround,
                            const char* name = "ground") {
        eng::SceneObject* g = rt.create(name);
        g->setLayer(layer);
        g->setPosition(at);
        g->add<eng::BoxCollision>()->size = size;
        return g;
    }
    // A floor whose top is at y = 0, from x0 to x1.
    eng::SceneObject* floor(float x0, float x1) {
        return block({(x0 + x1) / 2, -0.5f}, {x1 - x0, 1});
    }
    // A wall standing on the floor, its face toward the enemy at x = face.
    eng::SceneObject* wallRightOf(float face) { return block({face + 0.5f, 2}, {1, 4}); }
    eng::SceneObject* wallLeftOf(float face) { return block({face - 0.5f, 2}, {1, 4}); }
    // The hero stand-in: a body the hero rays can see.
    // A trigger by default, so a charging enemy runs through it instead of stopping there.
    eng::SceneObject* hero(eng::Vec2 at, bool solid = false) {
        eng::SceneObject* h = block(at, {0.6f, 1.2f}, kPlayer, "hero");
        h->get<eng::BoxCollision>()->isTrigger = !solid;
        addHeroView(*h);
        return h;
    }

    void TearDown() override { SoundEngine::m_isSoundMusic = true; }
    // What the stand-in is to the enemies' own strikes; none by default.
    virtual void addHeroView(eng::SceneObject&) {}
    // The clip fields played, in order.
    const std::vector<std::string>& sounds() const { return eng::Audio::played(); }

    // The generic walker as the content makes it (recipe, graph, sensors), feet at `feet`.
    EnemyCommond* walker(eng::Vec2 feet, int beginDirection = -1, float speed = 1) {
        eng::SceneObject* proto = eng::Recipes::prototype("EnemyCommond");
        EXPECT_NE(proto, nullptr);
        if (!proto) return nullptr;
        eng::SceneObject* o = rt.instantiate(*proto, feet);
        auto* w = o->get<EnemyCommond>();
        auto* record = o->get<EntityDataATypeObject>();
        record->beginDirection = beginDirection;
        record->Speed = speed;
        w->entityData = record;  // what init would pick up on its own
        return w;
    }

    template <class T = EnemyCommond>
    T* enemy(eng::Vec2 feet, int beginDirection = -1, float health = 3) {
        eng::SceneObject* e = rt.create("enemy");
        e->setLayer(kEnemy);
        e->setTag("Enemy");
        e->setPosition(feet + eng::Vec2{0, kHalf});
        e->add<eng::PhysicsBody>();
        e->add<eng::BoxCollision>()->size = {2 * kHalf, 2 * kHalf};
        auto* d = e->add<EntityDataATypeObject>();
        d->beginDirection = beginDirection;
        d->maxHealth = health;
        d->whatIsGround = eng::LayerMask::of(kGround);
        d->whatIsTrap = eng::LayerMask::of(kTrap);
        d->whatIsPlayer = eng::LayerMask::of(kPlayer);
        T* t = e->add<T>();
        t->entityData = d;
        t->wallCheck = point(e, "wallCheck", kWallCheckLocal);
        t->ledgeCheck = point(e, "ledgeCheck", kLedgeCheckLocal);
        t->playerCheck = point(e, "playerCheck", kPlayerCheckLocal);
        t->groundCheck = point(e, "groundCheck", kGroundCheckLocal);
        return t;
    }

    static eng::SceneObject* point(eng::SceneObject* parent, const char* name, eng::Vec2 local) {
        eng::SceneObject* p = parent->addChild(name);
        p->setLocalPosition(local);
        return p;
    }

    void seconds(float s) { rt.run(int(s / kDt + 0.5f), kDt); }
};

}  // namespace enemy_test

#pragma once
// Small levels built in code for the hero tests: floors, walls and enemies around the hero as
// the content makes it (recipe, graph, sensors, gun), the sound service from its recipe
// (so played clips show in the audio record), scripted input, 60 frames a second.

#include <gtest/gtest.h>

#include <string>

#include "engine/animator/animator.h"
#include "engine/animator/graph_library.h"
#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/levels/map_builder.h"
#include "engine/levels/recipe.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render/ortho_camera.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "game/enemies/EnemyCommond.h"
#include "game/player/BulletManager.h"
#include "game/player/PlayerEffect.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerTrigger.h"
#include "game/progress/score_control.h"
#include "game/sound/SoundEngine.h"
#include "tests/support/fresh_engine.h"

namespace hero_test {

constexpr float kDt = 1.f / 60.f;
constexpr float kGravity = 9.81f * 3;  // the hero's gravity scale in its recipe

struct Controls {
    float horizontal = 0;
    bool jump = false, fire = false;
};

struct HeroWorld : FreshEngine {
    eng::Runtime rt;
    PlayerMovement* hero = nullptr;
    Controls held;

    void SetUp() override {
        eng::Audio::useSilentBackend();
        eng::Prefs::openInMemory();
        eng::AnimationGraphs::setDirectory(LEAPLING_BINARY_DIR "/assets");
        loadLayers();
        PlayerMovement::instance = nullptr;
        PlayerEffect::instance = nullptr;
        BulletManager::instance = nullptr;
        SoundEngine::instance = nullptr;
        rt.instantiate(*prototype("SoundEngine"));
        rt.run(1, kDt);
        eng::Audio::clearRecord();
    }

    static void loadLayers() {
        auto text = eng::MapBuilder::contentResources().readText("layers", ".json");
        ASSERT_TRUE(text) << text.error();
        std::string error;
        ASSERT_TRUE(eng::Layers::configure(nlohmann::json::parse(text.value()), &error)) << error;
    }
    static int layer(const char* name) { return eng::Layers::index(name); }

    static eng::SceneObject* prototype(const char* name) {
        std::string error;
        eng::SceneObject* p = eng::Recipes::prototype(name, &error);
        EXPECT_NE(p, nullptr) << error;
        return p;
    }

    // A static box: floor, wall or platform; `at` is its centre.
    eng::SceneObject* block(eng::Vec2 at, eng::Vec2 size, const char* layerName = "Ground") {
        eng::SceneObject* g = rt.create("block");
        g->setLayer(layer(layerName));
        g->setPosition(at);
        g->add<eng::BoxCollision>()->size = size;
        return g;
    }
    // A floor with its top at y = 0 from x0 to x1.
    eng::SceneObject* floor(float x0, float x1) {
        return block({(x0 + x1) / 2, -0.5f}, {x1 - x0, 1});
    }

    // The hero from its recipe, standing with its feet at `feet`; settles for a few frames.
    PlayerMovement* spawnHero(eng::Vec2 feet, bool settle = true) {
        eng::SceneObject* o =
            rt.instantiate(*prototype("PlayerMovement"), feet + eng::Vec2{0, 0.56f});
        hero = o->get<PlayerMovement>();
        if (settle) frames(10);
        eng::Audio::clearRecord();
        return hero;
    }

    EnemyCommond* walker(eng::Vec2 feet, float health = 3, float speed = 0) {
        eng::SceneObject* o = rt.instantiate(*prototype("EnemyCommond"), feet);
        auto* record = o->get<EntityDataATypeObject>();
        record->maxHealth = health;
        record->Speed = speed;
        auto* w = o->get<EnemyCommond>();
        w->entityData = record;
        return w;
    }

    // A camera and a render system, so shots can tell whether they are on screen.
    eng::OrthoCamera* camera(eng::Vec2 at) {
        eng::RenderSystem::ensure();
        eng::SceneObject* c = rt.create("camera");
        c->setPosition(at);
        return c->add<eng::OrthoCamera>();
    }

    // One frame with the given controls; buttons go down and up by the held flags.
    void frame(const Controls& c) {
        eng::Input& in = eng::Input::get();
        in.setAxis("Horizontal", c.horizontal, eng::InputSource::Script);
        in.setButton("Jump", c.jump, eng::InputSource::Script);
        in.setButton("Fire1", c.fire, eng::InputSource::Script);
        in.beginFrame();
        rt.frame(kDt);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame(held);
    }
    void seconds(float s) { frames(int(s / kDt + 0.5f)); }
    // A press and release of Jump, and frames enough for a physics step to serve it.
    void tapJump() {
        Controls c = held;
        c.jump = true;
        frame(c);
        frame(held);
        frame(held);
    }
    void tapFire() {
        Controls c = held;
        c.fire = true;
        frame(c);
        frame(held);
    }

    eng::PhysicsBody& body() { return *hero->body(); }
    eng::Vec2 pos() { return hero->object().position2(); }
    float feetY() { return hero->feetPos->position2().y; }
    static int played(const std::string& clipField) {
        int n = 0;
        for (const auto& p : eng::Audio::played()) n += p == clipField;
        return n;
    }
    // Runs the frames; returns the highest the feet got.
    float highestFeet(int n) {
        float best = feetY();
        for (int i = 0; i < n; ++i) {
            frame(held);
            best = std::max(best, feetY());
        }
        return best;
    }
};

}  // namespace hero_test

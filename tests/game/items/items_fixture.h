#pragma once
// Small levels built in code for the item and box tests: a floor, the level's item store, boxes
// and items from their recipes, and a hero stand-in (a body tagged "Player") that jumps. The
// sound service is the real one (music off); the sounds played are read from the audio record.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/animator/graph_library.h"
#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/levels/recipe.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/items/BoxBehaviour.h"
#include "game/items/GemBehaviour.h"
#include "game/items/ItemSpriteCollection.h"
#include "game/sound/SoundEngine.h"
#include "tests/game/hero_stand_in.h"
#include "tests/support/fresh_engine.h"

namespace items_test {

constexpr float kDt = 1.f / 60.f;

struct ItemWorld : FreshEngine {
    eng::Runtime rt;
    HeroStandIn* heroView = nullptr;  // what takes the items and says whether it is grounded
    eng::SceneObject* hero = nullptr;

    void SetUp() override {
        std::ifstream in(LEAPLING_SOURCE_DIR "/assets/layers.json");
        nlohmann::json layers = nlohmann::json::parse(in);
        ASSERT_TRUE(eng::Layers::configure(layers, nullptr));
        eng::AnimationGraphs::setDirectory(LEAPLING_BINARY_DIR "/assets");
        ItemSpriteCollection::instance = nullptr;
        eng::Audio::useSilentBackend();
        SoundEngine::m_isSoundMusic = false;
        SoundEngine::instance = nullptr;
        eng::SceneObject* sound = eng::Recipes::prototype("SoundEngine");
        ASSERT_NE(sound, nullptr);
        SoundEngine::instance = rt.instantiate(*sound)->get<SoundEngine>();
        eng::registerComponent<HeroStandIn>();
        heroView = rt.create("HeroView")->add<HeroStandIn>();
        HeroView::setCurrent(heroView);
    }
    void TearDown() override { SoundEngine::m_isSoundMusic = true; }

    // Ends every object of the level but the sound service and the hero's view.
    void clearLevel() {
        for (auto& r : rt.roots())
            if (r.get() != &SoundEngine::instance->object() && r.get() != &heroView->object())
                rt.destroy(r.get());
    }
    // The sounds played, named after their clip fields.
    const std::vector<std::string>& sounds() const { return eng::Audio::played(); }
    void clearSounds() { eng::Audio::clearRecord(); }

    int layer(const char* name) { return eng::Layers::index(name); }

    eng::SceneObject* fromRecipe(const char* name, eng::Vec2 at) {
        eng::SceneObject* proto = eng::Recipes::prototype(name);
        EXPECT_NE(proto, nullptr) << name;
        return proto ? rt.instantiate(*proto, at) : nullptr;
    }
    ItemSpriteCollection* store() {
        return fromRecipe("ItemSpriteCollection", {0, -20})->get<ItemSpriteCollection>();
    }
    BoxBehaviour* box(eng::Vec2 at, BoxBehaviour::BOXTYPE type, int count,
                      GemBehaviour::ITEM_TYPE item) {
        auto* b = fromRecipe("BoxBehaviour", at)->get<BoxBehaviour>();
        b->m_type = type;
        b->m_CountCoin = count;
        b->m_SubTypeGem = item;
        return b;
    }
    GemBehaviour* item(eng::Vec2 at, GemBehaviour::ITEM_TYPE kind) {
        eng::SceneObject* proto = eng::Recipes::prototype("GemBehaviour");
        // Kinds are content: set on the copy before it wakes, as a level's property would be.
        auto copy = proto->clone();
        copy->get<GemBehaviour>()->m_GemType = kind;
        copy->setPosition(at);
        return rt.adopt(std::move(copy))->get<GemBehaviour>();
    }
    // A floor whose top is at y = 0.
    eng::SceneObject* floor(float x0, float x1) {
        eng::SceneObject* g = rt.create("ground");
        g->setLayer(layer("Ground"));
        g->setPosition(eng::Vec2{(x0 + x1) / 2, -0.5f});
        g->add<eng::BoxCollision>()->size = {x1 - x0, 1};
        return g;
    }
    // The hero stand-in, 0.6 x 1.2, its position at its centre.
    eng::SceneObject* makeHero(eng::Vec2 at) {
        hero = rt.create("hero");
        hero->setTag("Player");
        hero->setLayer(layer("Player"));
        hero->setPosition(at);
        hero->add<eng::PhysicsBody>();
        hero->add<eng::BoxCollision>()->size = {0.6f, 1.2f};
        return hero;
    }
    eng::PhysicsBody* heroBody() { return hero->get<eng::PhysicsBody>(); }
    // From standing on the floor at x, a jump straight up, and the fall back.
    void jumpAt(float x, float speed = 8) {
        hero->setPosition(eng::Vec2{x, 0.6f});
        heroBody()->setVelocity({0, speed});
        rt.run(90, kDt);
    }
    int count(const std::string& sound) const {
        return int(std::count(sounds().begin(), sounds().end(), sound));
    }
    template <class T>
    std::vector<T*> all() {
        return rt.findComponents<T>();
    }
    void seconds(float s) { rt.run(int(s / kDt + 0.5f), kDt); }
};

}  // namespace items_test

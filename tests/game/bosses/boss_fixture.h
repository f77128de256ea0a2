#pragma once
// The boss tests' arena, built in code: a floor, a camera that sees about x -9 ... 9, the
// referee, the boss bar and a hero stand-in, with the bosses made from their own recipes and
// animator graphs, run at 60 frames a second.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/animator/animator.h"
#include "engine/render/ortho_camera.h"
#include "engine/render/render_system.h"
#include "game/level/MyGameManager.h"
#include "game/ui/HearthBar.h"
#include "tests/game/enemies/enemy_fixture.h"
#include "tests/game/hero_stand_in.h"

namespace boss_test {

using enemy_test::kDt;

struct BossArena : enemy_test::EnemyWorld {
    eng::SceneObject* camera = nullptr;
    MyGameManager* referee = nullptr;
    HearthBar* bar = nullptr;
    HeroStandIn* hero = nullptr;
    eng::SceneObject* enemies = nullptr;

    void SetUp() override {
        EnemyWorld::SetUp();
        // The game's own layers (items, the boss area), the enemy ones where they were.
        std::ifstream in(LEAPLING_SOURCE_DIR "/assets/layers.json");
        ASSERT_TRUE(eng::Layers::configure(nlohmann::json::parse(in), nullptr));
        eng::registerComponent<HeroStandIn>();
        eng::RenderSystem::ensure();
        camera = rt.create("camera");
        camera->add<eng::OrthoCamera>()->size = 5;
        floor(-30, 30);
        referee = rt.create("GameManager")->add<MyGameManager>();
        referee->m_timerCountDown = 300;
        bar = rt.instantiate(*eng::Recipes::prototype("HearthBar"), eng::Vec2{0, 4})
                  ->get<HearthBar>();
        eng::SceneObject* h = rt.create("Hero");
        h->setTag("Player");
        h->setPosition(eng::Vec2{-5, 0.55f});
        hero = h->add<HeroStandIn>();
        rt.run(1, kDt);
    }
    void TearDown() override {
        MyGameManager::instance = nullptr;
        HearthBar::instance = nullptr;
        EnemyWorld::TearDown();
    }

    // A boss from its recipe, standing on the floor at x, named as the content names it.
    eng::SceneObject* boss(const char* recipe, float x, const char* name) {
        // Under a parent, as placed in a map's layer.
        if (!enemies) enemies = rt.create("Enemies");
        eng::SceneObject* b =
            rt.instantiate(*eng::Recipes::prototype(recipe), eng::Vec2{x, 0.55f}, enemies);
        b->setName(name);
        return b;
    }
    float fill() const { return bar->scale.x; }
    int timesPlayed(const std::string& clip) const {
        int n = 0;
        for (const std::string& p : eng::Audio::played()) n += p == clip;
        return n;
    }
    void seconds(double s) { rt.run(static_cast<int>(s / kDt + 0.5), kDt); }
};

}  // namespace boss_test

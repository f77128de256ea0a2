#pragma once
// The real in-level canvas (assets/recipes/InGameCanvas.json) in a fresh runtime, with an
// in-memory preferences store, fresh progress and no advertising video. Scene changes are
// recorded instead of building anything.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/levels/recipe.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui.h"
#include "game/ads/AdsService.h"
#include "game/progress/score_control.h"
#include "game/ui/GUIInGame.h"
#include "game/ui/InGameLinks.h"
#include "tests/game/hero_stand_in.h"

class InGameTest : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        eng::Log::setEcho(false);
        eng::Log::clear();
        eng::Prefs::openInMemory();
        ScoreControl::forget();
        AdsService::reset();
        eng::UiActions::clear();
        ingame_links::setCurrentLevel(1);
        loaded.clear();
        eng::registerComponent<HeroStandIn>();
        rt = std::make_unique<eng::Runtime>();
        for (const char* scene : {"GamePlay", "MapSelect"})
            rt->registerScene(scene, [this, scene](eng::Runtime&) { loaded.push_back(scene); });
    }
    void TearDown() override {
        rt.reset();
        eng::UiActions::clear();
        AdsService::reset();
        ScoreControl::forget();
        eng::Prefs::close();
    }

    // Builds the canvas and runs its first frame.
    GUIInGame& start() {
        std::string error;
        eng::SceneObject* proto = eng::Recipes::prototype("InGameCanvas", &error);
        EXPECT_TRUE(proto) << error;
        canvas = rt->instantiate(*proto);
        rt->frame(kDt);
        EXPECT_EQ(GUIInGame::instance.get(), canvas->get<GUIInGame>());
        return *canvas->get<GUIInGame>();
    }
    // Runs frames of real time `seconds` (the game clock follows the time scale).
    void runFor(double seconds) {
        int frames = static_cast<int>(seconds / kDt + 0.5);
        for (int i = 0; i < frames; ++i) rt->frame(kDt);
    }

    eng::SceneObject* find(const std::string& path) const { return canvas->find(path); }
    bool active(const std::string& path) const {
        eng::SceneObject* o = find(path);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& path) const {
        eng::SceneObject* o = find(path);
        eng::UiText* t = o ? o->get<eng::UiText>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    bool clickable(const std::string& path) const {
        eng::SceneObject* o = find(path);
        return o && o->get<eng::UiPressable>() && o->get<eng::UiPressable>()->interactable;
    }
    // The names of the four panels that are shown now.
    std::vector<std::string> shownPanels() const {
        std::vector<std::string> out;
        for (const char* p : {"PanelUI", "PanelPause", "PanelGameOver", "PanelWin"})
            if (active(p)) out.push_back(p);
        return out;
    }

    std::unique_ptr<eng::Runtime> rt;
    eng::SceneObject* canvas = nullptr;
    std::vector<std::string> loaded;
};

#pragma once
// The real in-level canvas (assets/recipes/InGameCanvas.json) on a fresh run
// (tests/game/screen_fixture.h).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "game/ads/AdsService.h"
#include "game/progress/score_control.h"
#include "game/ui/GUIInGame.h"
#include "game/ui/InGameLinks.h"
#include "tests/game/hero_stand_in.h"
#include "tests/game/screen_fixture.h"

class InGameTest : public ScreenTest {
  protected:
    void SetUp() override {
        ingame_links::setCurrentLevel(1);
        eng::registerComponent<HeroStandIn>();
        openRuntime({"GamePlay", "MapSelect"});
    }
    void TearDown() override { rt.reset(); }

    // Builds the canvas and runs its first frame.
    GUIInGame& start() {
        eng::SceneObject& canvas = buildScreen("InGameCanvas");
        rt->frame(kDt);
        EXPECT_EQ(GUIInGame::instance.get(), canvas.get<GUIInGame>());
        return *canvas.get<GUIInGame>();
    }

    // The names of the four panels that are shown now.
    std::vector<std::string> shownPanels() const {
        std::vector<std::string> out;
        for (const char* p : {"PanelUI", "PanelPause", "PanelGameOver", "PanelWin"})
            if (active(p)) out.push_back(p);
        return out;
    }
};

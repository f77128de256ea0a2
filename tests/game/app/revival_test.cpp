// The whole revival path with the real hero and the real interface: the hero dies, the
// game-over panel comes up with the coin button clickable, and pressing it brings the hero
// back on the play panel for 30 coins.

#include <gtest/gtest.h>

#include "engine/animator/graph_library.h"
#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/levels/map_builder.h"
#include "engine/levels/recipe.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui.h"
#include "game/player/PlayerMovement.h"
#include "game/progress/score_control.h"
#include "game/ui/GUIInGame.h"
#include "tests/support/fresh_engine.h"

namespace {

// One frame at 60 a second, so the 70 frames run after the death below are about 1.17 s.
constexpr float kRevivalDt = 1.f / 60.f;

// A missing recipe is reported with its own error text. EXPECT is used because gtest's ASSERT
// macros return without a value and so can't stand in a function that returns a pointer.
eng::SceneObject* prototype(const char* name) {
    std::string error;
    eng::SceneObject* p = eng::Recipes::prototype(name, &error);
    EXPECT_NE(p, nullptr) << error;
    return p;
}

class Revival : public FreshEngine {};

TEST_F(Revival, DeathShowsTheGameOverPanelAndTheCoinButtonBringsTheHeroBack) {
    eng::Audio::useSilentBackend();
    eng::Prefs::openInMemory();
    eng::AnimationGraphs::setDirectory(LEAPLING_BINARY_DIR "/assets");
    auto layers = eng::MapBuilder::contentResources().readText("layers", ".json");
    ASSERT_TRUE(layers) << layers.error();
    ASSERT_TRUE(eng::Layers::configure(nlohmann::json::parse(layers.value()), nullptr));
    {
        eng::Runtime rt;
        // Exactly the price of one revival, so paying must bring the purse to 0.
        ScoreControl::values().m_Coin.Set(30);
        eng::SceneObject* canvas = rt.instantiate(*prototype("InGameCanvas"));
        eng::SceneObject* heroObject = rt.instantiate(*prototype("PlayerMovement"), {0, 1});
        rt.run(2, kRevivalDt);
        PlayerMovement* hero = heroObject->get<PlayerMovement>();
        ASSERT_EQ(PlayerMovement::instance.get(), hero);

        hero->Die();
        rt.run(70, kRevivalDt);
        EXPECT_TRUE(canvas->find("PanelGameOver")->activeInHierarchy());
        EXPECT_FALSE(canvas->find("PanelUI")->activeInHierarchy());
        // An ASSERT, since without a successful click every check below would be about a hero who
        // is still dead.
        ASSERT_TRUE(eng::ui::clickByName("ButtonReviseByCoin"));
        rt.run(1, kRevivalDt);

        EXPECT_FALSE(hero->isDie);
        EXPECT_TRUE(canvas->find("PanelUI")->activeInHierarchy());
        EXPECT_FALSE(canvas->find("PanelGameOver")->activeInHierarchy());
        EXPECT_EQ(ScoreControl::values().m_Coin.Get(), 0);
        // The spent purse must also reach the preferences. The fallback of -1 tells a stored 0
        // from a key that was never written.
        EXPECT_EQ(eng::Prefs::current().getInt("Coin_", -1), 0);
    }
}

}  // namespace

// How a level ends when its endings cross: the goal, a death zone, a door, the countdown, a
// boss's fall and the hero's death, one after another, on a small level with the real hero,
// referee, areas and interface (the play scene's canvas). Each case is a sequence of what the
// player does or meets, and what the level shows and saves at the end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animator/graph_library.h"
#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/levels/map_builder.h"
#include "engine/levels/recipe.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui.h"
#include "game/ads/AdsService.h"
#include "game/bosses/BossSteps.h"
#include "game/level/CheckPoint.h"
#include "game/level/Door.h"
#include "game/level/FadingInGame.h"
#include "game/level/LevelManager.h"
#include "game/level/MyGameManager.h"
#include "game/player/PlayerMovement.h"
#include "game/progress/score_control.h"
#include "game/sound/SoundEngine.h"
#include "game/ui/GUIInGame.h"
#include "tests/support/fresh_engine.h"

namespace {

constexpr float kDt = 1.f / 60.f;
// Long enough for a delayed panel (1 s hidden, 1 s growing, 1 s fading in) or a door.
constexpr float kSettle = 4.f;

enum class Act {
    Goal,      // the hero is put on the goal
    Pit,       // ... into the death zone
    Door,      // ... into the door
    TimeOut,   // the countdown runs out
    Hurt,      // something hurts the (small) hero: it dies
    Steer,     // the stick held right for half a second
    Revive,    // the coin revival button is pressed (does nothing when not clickable)
    Wait,      // `seconds` pass
    BossDown,  // a boss takes its killing shot
    BossWin,   // ... and its win comes, a few seconds later
};

struct Step {
    Act act;
    float seconds = 0;
};

struct Case {
    const char* name;
    int coins;  // taken in this level (in memory, not yet saved)
    std::vector<Step> steps;
    const char* panel;  // the one panel shown at the end
    int unlocked;       // "UNBLOCK_LEVEL_" stored (1 when nothing was)
    int coinsStored;    // "Coin_" stored, -1 when nothing was
    int loseSounds, winSounds;
    bool coinButtonClickable;
    bool steered;  // the last Steer moved the hero
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class LevelFlows : public FreshEngine, public ::testing::WithParamInterface<Case> {
  protected:
    void SetUp() override {
        eng::Audio::useSilentBackend();
        eng::Prefs::openInMemory();
        eng::AnimationGraphs::setDirectory(LEAPLING_BINARY_DIR "/assets");
        auto layers = eng::MapBuilder::contentResources().readText("layers", ".json");
        ASSERT_TRUE(layers) << layers.error();
        ASSERT_TRUE(eng::Layers::configure(nlohmann::json::parse(layers.value()), nullptr));
        SoundEngine::instance = nullptr;
        MyGameManager::instance = nullptr;
        Door::instance = nullptr;
        FadingInGame::instance = nullptr;
        LevelManager::m_level = 1;

        rt = std::make_unique<eng::Runtime>();
        for (const char* scene : {"GamePlay", "MapSelect"})
            rt->registerScene(scene, [](eng::Runtime&) {});
        rt->instantiate(*prototype("SoundEngine"));
        canvas = rt->instantiate(*prototype("InGameCanvas"));
        auto level = eng::MapBuilder::loadFile(
            LEAPLING_SOURCE_DIR "/tests/game/app/fixtures/level_flows.tmj", nullptr);
        ASSERT_TRUE(level) << level.error();
        run(0.5f);
        hero = PlayerMovement::instance.get();
        ASSERT_NE(hero, nullptr);
        for (CheckPoint* c : rt->findComponents<CheckPoint>())
            (c->m_Type == CHECK_POINT_TYPE_COMPLETED ? goal : pit) = &c->object();
        door = &rt->findComponent<Door>()->object();
        ASSERT_TRUE(goal && pit);
        eng::Audio::clearRecord();
    }
    void TearDown() override { rt.reset(); }

    static eng::SceneObject* prototype(const char* name) {
        std::string error;
        eng::SceneObject* p = eng::Recipes::prototype(name, &error);
        EXPECT_NE(p, nullptr) << error;
        return p;
    }
    void run(float seconds, float steer = 0) {
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) {
            eng::Input::get().setAxis("Horizontal", steer, eng::InputSource::Script);
            eng::Input::get().beginFrame();
            rt->frame(kDt);
        }
    }
    void putHeroOn(const eng::SceneObject& area) {
        hero->object().setPosition(area.position2());
        run(0.2f);
    }
    void perform(const Step& s) {
        switch (s.act) {
            case Act::Goal:
                return putHeroOn(*goal);
            case Act::Pit:
                return putHeroOn(*pit);
            case Act::Door:
                return putHeroOn(*door);
            case Act::TimeOut:
                MyGameManager::instance->m_timerCountDown = 0.001f;
                return run(0.1f);
            case Act::Hurt:
                hero->callbackHurt();
                return run(0.1f);
            case Act::Steer: {
                const float x = hero->object().position2().x;
                run(0.5f, 1);
                steered = hero->object().position2().x - x > 0.5f;
                return;
            }
            case Act::Revive:
                eng::ui::clickByName("ButtonReviseByCoin");
                return run(0.1f);
            case Act::Wait:
                return run(s.seconds);
            case Act::BossDown:
                boss_steps::finishLevel();
                return run(0.1f);
            case Act::BossWin:
                boss_steps::winLevel();
                return run(0.1f);
        }
    }
    std::vector<std::string> shownPanels() const {
        std::vector<std::string> out;
        for (const char* p : {"PanelUI", "PanelPause", "PanelGameOver", "PanelWin"})
            if (canvas->find(p)->activeInHierarchy()) out.push_back(p);
        return out;
    }
    static int played(const std::string& clip) {
        int n = 0;
        for (const auto& p : eng::Audio::played()) n += p == clip;
        return n;
    }

    std::unique_ptr<eng::Runtime> rt;
    eng::SceneObject* canvas = nullptr;
    eng::SceneObject *goal = nullptr, *pit = nullptr, *door = nullptr;
    PlayerMovement* hero = nullptr;
    bool steered = false;
};

TEST_P(LevelFlows, EndsAsItFirstEnded) {
    const Case& c = GetParam();
    ScoreControl::values().m_Coin.Set(c.coins);
    for (const Step& s : c.steps) perform(s);

    EXPECT_EQ(shownPanels(), std::vector<std::string>{c.panel});
    eng::Prefs& store = eng::Prefs::current();
    EXPECT_EQ(store.getInt("UNBLOCK_LEVEL_", 1), c.unlocked);
    EXPECT_EQ(store.getInt("Coin_", -1), c.coinsStored);
    EXPECT_EQ(played("_soundLose"), c.loseSounds);
    EXPECT_EQ(played("_soundWin"), c.winSounds);
    const auto* coinButton = canvas->find("PanelGameOver/ButtonReviseByCoin")->get<eng::UiButton>();
    EXPECT_EQ(coinButton->interactable, c.coinButtonClickable);
    EXPECT_EQ(steered, c.steered);
}

using A = Act;
const Step kSettled{A::Wait, kSettle};

// One sequence a case, kept as a table.
// clang-format off
const Case kSequences[] = {
    // name                                  coins steps
    //   panel at the end, unlocked, coins stored, lose and win sounds, coin button, steered
    {"WinSavesTheCoinsTaken",                  7, {{A::Goal}, kSettled},
        "PanelWin",      2,  7, 0, 1, false, false},
    {"GoalAfterATimeOutWinsNothing",           0, {{A::TimeOut}, {A::Goal}, kSettled},
        "PanelGameOver", 1, -1, 1, 0, false, false},
    {"NoSteeringAfterATimeOut",                0, {{A::TimeOut}, {A::Steer}, kSettled},
        "PanelGameOver", 1, -1, 1, 0, false, false},
    {"NoSteeringAfterADeathZone",              0, {{A::Pit}, {A::Steer}, kSettled},
        "PanelGameOver", 1, -1, 1, 0, false, false},
    {"SteeringStaysAfterAWin",                 0, {{A::Goal}, {A::Steer}, kSettled},
        "PanelWin",      2,  0, 0, 1, false, true},
    {"DeathZoneAfterAWinDoesNothing",          0, {{A::Goal}, {A::Wait, 0.5f}, {A::Pit}, kSettled},
        "PanelWin",      2,  0, 0, 1, false, false},
    {"DoorAfterAWinDoesNothing",               0, {{A::Goal}, {A::Wait, 0.5f}, {A::Door}, kSettled},
        "PanelWin",      2,  0, 0, 1, false, false},
    {"NothingHurtsAfterAWin",                  0, {{A::Goal}, {A::Hurt}, kSettled},
        "PanelWin",      2,  0, 0, 1, false, false},
    {"DeathDuringADoorFadeEndsOnGameOver",     0, {{A::Door}, {A::Hurt}, kSettled},
        "PanelGameOver", 1,  0, 1, 0, false, false},
    {"TimeOutDuringADoorFadeEndsOnGameOver",   0, {{A::Door}, {A::TimeOut}, kSettled},
        "PanelGameOver", 1, -1, 1, 0, false, false},
    {"SteeringStaysWhileTheBossWinComes",      0, {{A::BossDown}, {A::Steer}, {A::BossWin}, kSettled},
        "PanelWin",      2,  0, 0, 1, false, true},
    {"NothingLosesALevelWhoseBossFell",        0,
        {{A::BossDown}, {A::Hurt}, {A::Pit}, {A::TimeOut}, {A::BossWin}, kSettled},
        "PanelWin",      2,  0, 0, 1, false, false},
    {"TimeOutWithThirtyCoinsOffersTheCoinRevival",   30, {{A::TimeOut}, kSettled},
        "PanelGameOver", 1, -1, 1, 0, true,  false},
    {"DeathZoneWithThirtyCoinsOffersTheCoinRevival", 30, {{A::Pit}, kSettled},
        "PanelGameOver", 1, -1, 1, 0, true,  false},
    {"RevivalAfterATimeOutPlaysOn",           30, {{A::TimeOut}, kSettled, {A::Revive}, {A::Steer}},
        "PanelUI",       1,  0, 1, 0, true,  true},
    {"PaidRevivalThenTimeOutCannotReviveForNothing", 30,
        {{A::Hurt}, kSettled, {A::Revive}, {A::Wait, 0.5f}, {A::TimeOut}, kSettled, {A::Revive}},
        "PanelGameOver", 1,  0, 2, 0, false, false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Sequences, LevelFlows, ::testing::ValuesIn(kSequences),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

// Looking away from a level: focus loss, minimising and going to the background pause it and
// leave the store on disk; while hidden the game draws nothing.

#include "game/app/app_lifecycle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/clock.h"
#include "engine/prefs/prefs.h"
#include "tests/game/ui/ingame_fixture.h"

namespace {

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event appEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

struct LookAway {
    const char* name;
    SDL_Event event;
    bool hides;
};

class LifecycleTest : public InGameTest, public ::testing::WithParamInterface<LookAway> {};

TEST_P(LifecycleTest, LookingAwayPausesTheLevelAndStopsTheCountdown) {
    start();
    ASSERT_EQ(shownPanels(), std::vector<std::string>{"PanelUI"});
    game::AppLifecycle life;
    life.handle(GetParam().event);
    runFor(0.5);
    EXPECT_EQ(shownPanels(), std::vector<std::string>{"PanelPause"});
    EXPECT_EQ(eng::gameClock().timeScale(), 0.f) << "the countdown runs on game time";
    EXPECT_EQ(life.hidden(), GetParam().hides);

    // Coming back keeps the pause panel: the player resumes by choice.
    life.handle(GetParam().hides ? windowEvent(SDL_WINDOWEVENT_RESTORED)
                                 : windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    runFor(0.5);
    EXPECT_FALSE(life.hidden());
    EXPECT_EQ(shownPanels(), std::vector<std::string>{"PanelPause"});
    eng::gameClock().setTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(
    Events, LifecycleTest,
    ::testing::Values(LookAway{"focusLost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), false},
                      LookAway{"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED), true},
                      LookAway{"background", appEvent(SDL_APP_WILLENTERBACKGROUND), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InGameTest, LookingAwayFromAFinishedLevelChangesNoPanel) {
    GUIInGame& gui = start();
    gui.setActivePanel(find("PanelGameOver"));
    game::AppLifecycle life;
    life.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    runFor(0.5);
    EXPECT_EQ(shownPanels(), std::vector<std::string>{"PanelGameOver"});
}

// What was stored is in the database file itself, not only in its journal, once the player
// looks away: a phone may end a backgrounded game without another word.
TEST_F(InGameTest, LookingAwayLeavesTheStoreOnDisk) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("leapling-lifecycle-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "prefs.db").string();
    eng::Prefs::open(file);
    eng::Prefs::current().setInt("COIN", 42);
    game::AppLifecycle life;
    life.handle(appEvent(SDL_APP_WILLENTERBACKGROUND));
    std::filesystem::copy_file(file, dir / "copy.db");  // the main file alone
    eng::Prefs::open((dir / "copy.db").string());
    EXPECT_EQ(eng::Prefs::current().getInt("COIN"), 42);
    eng::Prefs::close();
    std::filesystem::remove_all(dir);
}

}  // namespace

/*
 * Drives the in-level interface as a player would and checks what is shown, saved and loaded. Each
 * test prepares level, coins or hero, calls start() to build the screen, then clicks buttons or
 * calls the screen's methods and runs frames until fades and waits are over. Preparation comes
 * first because starting copies those values into the labels. Game time and real time are kept
 * apart throughout: reveals follow the game clock, while the wait after a resume follows real
 * time.
 */
#include <cmath>

#include "engine/input/input.h"
#include "game/level/FadingInGame.h"
#include "game/level/MyGameManager.h"
#include "game/sound/SoundEngine.h"
#include "tests/game/ui/ingame_fixture.h"

using eng::SceneObject;

namespace {

using Panels = std::vector<std::string>;

TEST_F(InGameTest, StartShowsThePlayPanelWithTheSavedCoinsAndNoAttackButton) {
    // Set before start(), which copies the coin count into its label.
    ScoreControl::values().m_Coin.Set(47);
    start();
    EXPECT_EQ(shownPanels(), Panels{"PanelUI"});
    EXPECT_EQ(text("PanelUI/CoinInfo/TextInfoCoinCount"), "47");
    EXPECT_EQ(text("PanelUI/GunInfo/TextInfoGunCount"), "0");
    EXPECT_FALSE(active("PanelUI/BTN_ATTACK"));
}

TEST_F(InGameTest, LevelLabelsCarryTheWorldAndLevelInWorld) {
    struct Case {
        int level;
        const char* label;
    };
    // Four levels make a world, and both numbers count from 1. Level 7 gives 6 / 4 = 1 and 6 % 4 =
    // 2, so 2-3, and level 32 gives 7 and 3, so 8-4.
    for (Case c : {Case{1, "1-1"}, Case{4, "1-4"}, Case{7, "2-3"}, Case{32, "8-4"}}) {
        SCOPED_TRACE(c.level);
        // The fixture is taken down and set up by hand so that each case gets a new run.
        TearDown();
        SetUp();
        ingame_links::setCurrentLevel(c.level);
        start();
        std::string label = c.label;
        EXPECT_EQ(text("PanelUI/LevelInfo/LeveltextInfo"), "Level : " + label);
        EXPECT_EQ(text("PanelWin/TextCompletedLevel"), "Completed \nLevel " + label);
        EXPECT_EQ(text("PanelGameOver/TextLoseLevel"), "Level " + label);
    }
}

TEST_F(InGameTest, EveryPanelChangeLeavesAtMostOnePanelShown) {
    GUIInGame& gui = start();
    for (const char* p : {"PanelPause", "PanelGameOver", "PanelWin", "PanelUI"}) {
        // The previous panel is not closed first, so setActivePanel itself has to hide it. Passing
        // null hides the last one too.
        gui.setActivePanel(find(p));
        EXPECT_EQ(shownPanels(), Panels{p});
    }
    gui.setActivePanel(nullptr);
    EXPECT_EQ(shownPanels(), Panels{});
}

TEST_F(InGameTest, AttackButtonShowsOnlyWithShotsLeft) {
    GUIInGame& gui = start();
    struct Case {
        int shots;
        bool shown;
    };
    // The counts alternate around zero, so the button has to be shown and hidden more than once. A
    // count of -1 hides it, yet the label still prints -1.
    for (Case c : {Case{3, true}, Case{0, false}, Case{1, true}, Case{10, true}, Case{-1, false}}) {
        gui.SetGun(c.shots);
        EXPECT_EQ(active("PanelUI/BTN_ATTACK"), c.shown) << c.shots;
        EXPECT_EQ(text("PanelUI/GunInfo/TextInfoGunCount"), std::to_string(c.shots));
    }
}

TEST_F(InGameTest, CountersShowWholeNumbers) {
    GUIInGame& gui = start();
    gui.SetPlayerCoin(1234);
    gui.SetPlayerTime(12);
    EXPECT_EQ(text("PanelUI/CoinInfo/TextInfoCoinCount"), "1234");
    EXPECT_EQ(text("PanelUI/TimeInfo/TextInfoTimeCount"), "12");
}

TEST_F(InGameTest, TheLevelRefereeReachesTheInterfaceAndTimesOutOnTheGameOverPanel) {
    auto* referee = rt->create("GameManager")->add<MyGameManager>();
    // After 0.6 seconds about 0.9 are left, which the label cuts down to 0. At 1.6 the time is up
    // but the panel is still held back for a second, and by 2.7 it is shown.
    referee->m_timerCountDown = 1.5f;
    GUIInGame& gui = start();
    EXPECT_EQ(LevelPanels::find(), &gui);
    runFor(0.6);
    EXPECT_EQ(text("PanelUI/TimeInfo/TextInfoTimeCount"), "0") << "whole seconds";
    runFor(1.0);
    EXPECT_EQ(shownPanels(), Panels{}) << "the reveal waits";
    runFor(1.1);
    EXPECT_EQ(shownPanels(), Panels{"PanelGameOver"});
}

TEST_F(InGameTest, TheDoorFadeHidesThePanelsAndBringsThePlayPanelBack) {
    start();
    FadingInGame* fading = screen->get<FadingInGame>();
    ASSERT_TRUE(fading);
    ASSERT_EQ(fading->a.get(), find("FadeOverlay")->get<eng::UiImage>());
    fading->ChangeToblack();
    EXPECT_EQ(shownPanels(), Panels{});
    // Long enough for the fade to black and back to finish, leaving the overlay fully transparent.
    runFor(3.2);
    EXPECT_EQ(shownPanels(), Panels{"PanelUI"});
    EXPECT_EQ(fading->a->color.a, 0);
}

// ---- the delayed reveal

class RevealTest : public InGameTest {
  protected:
    float scaleOf(const char* panel) const { return find(panel)->localScale().x; }
    // The opacity the groups above give an object as it is drawn (its own colour aside).
    float drawnAlpha(const std::string& path) const {
        // Gives -1 when the object has no place in the interface, a value that no expected opacity
        // comes near.
        auto space = eng::resolveUiSpace(*find(path));
        return space ? space->alpha : -1.f;
    }
};

// The panel, its texts and its buttons grow and fade in together; the background keeps its
// own colour throughout.
TEST_F(RevealTest, HiddenOneSecondThenTheWholePanelGrowsForOneAndFadesInForTwo) {
    GUIInGame& gui = start();
    const eng::Color own = find("PanelWin")->get<eng::UiImage>()->color;
    gui.setActivePanel(find("PanelWin"), 2);
    EXPECT_EQ(shownPanels(), Panels{});

    // Just short of the one-second wait.
    runFor(0.95);
    EXPECT_EQ(shownPanels(), Panels{});
    struct Moment {
        double after;  // seconds run since the last moment
        float scale, alpha;
    };
    // The moments fall at 1.05, 1.55, 2.05, 2.55 and 3.1 seconds. Less the one-second wait, the
    // second is 0.55 into the reveal: scale 0.55 and opacity 0.55 / 2 = 0.275. The tolerance of
    // 0.08 covers a few frames of drift.
    for (Moment m : {Moment{0.1, 0.05f, 0.f}, Moment{0.5, 0.525f, 0.275f}, Moment{0.5, 1.f, 0.525f},
                     Moment{0.5, 1.f, 0.775f}, Moment{0.55, 1.f, 1.f}}) {
        runFor(m.after);
        SCOPED_TRACE(rt->clock().time());
        EXPECT_EQ(shownPanels(), Panels{"PanelWin"});
        EXPECT_NEAR(scaleOf("PanelWin"), m.scale, 0.08f);
        EXPECT_NEAR(drawnAlpha("PanelWin"), m.alpha, 0.08f);
        // Children must carry the same opacity as the panel, or texts and buttons would stand out
        // during the fade.
        for (const char* inside :
             {"PanelWin/ButtonNext", "PanelWin/ButtonNext/Caption", "PanelWin/TextCompletedLevel"})
            EXPECT_FLOAT_EQ(drawnAlpha(inside), drawnAlpha("PanelWin")) << inside;
        // The fade works through the group's opacity, so the image's own colour is the same at
        // each moment.
        EXPECT_EQ(find("PanelWin")->get<eng::UiImage>()->color, own);
    }
    EXPECT_FLOAT_EQ(drawnAlpha("PanelWin"), 1);
}

TEST_F(RevealTest, CountsGameTimeSoItStandsStillWhilePaused) {
    GUIInGame& gui = start();
    gui.setActivePanel(find("PanelGameOver"), 0);
    runFor(0.5);
    rt->clock().setTimeScale(0);
    // Five real seconds pass with the time scale at 0 and must add nothing. Only 0.5 + 0.55 = 1.05
    // seconds of game time count, just past the wait.
    runFor(5);
    EXPECT_EQ(shownPanels(), Panels{});
    rt->clock().setTimeScale(1);
    runFor(0.55);
    EXPECT_EQ(shownPanels(), Panels{"PanelGameOver"});
}

TEST_F(RevealTest, ARevealAskedForAgainKeepsThePanelsOwnColour) {
    // A death zone entered twice asks for the same reveal while the first is fading in.
    GUIInGame& gui = start();
    const eng::Color own = find("PanelGameOver")->get<eng::UiImage>()->color;
    gui.setActivePanel(find("PanelGameOver"), 2);
    // Half a second into the growing and fading, so the second request finds the panel partly
    // scaled and partly transparent. Taking that state as the panel's own would leave it small or
    // faint for good.
    runFor(1.5);
    gui.setActivePanel(find("PanelGameOver"), 2);
    runFor(3.2);
    EXPECT_EQ(shownPanels(), Panels{"PanelGameOver"});
    EXPECT_EQ(find("PanelGameOver")->get<eng::UiImage>()->color, own);
    EXPECT_FLOAT_EQ(drawnAlpha("PanelGameOver"), 1);
    EXPECT_FLOAT_EQ(scaleOf("PanelGameOver"), 1);
}

TEST_F(RevealTest, APanelShownAtOnceCancelsAPendingReveal) {
    // A revival (play panel back) before the game-over panel appeared must not let it appear
    // over the play panel a moment later.
    GUIInGame& gui = start();
    gui.setActivePanel(find("PanelGameOver"), 2);
    runFor(0.5);
    gui.setActivePanel(find("PanelUI"));
    // Together with the first 0.5 this is 4 seconds, more than the 3 that the cancelled reveal
    // would have needed.
    runFor(3.5);
    EXPECT_EQ(shownPanels(), Panels{"PanelUI"});
    // Cancelling must leave the panel at full size for the next time it is shown.
    EXPECT_FLOAT_EQ(scaleOf("PanelGameOver"), 1);
}

// ---- pause and resume

TEST_F(InGameTest, PauseStopsGameTimeAndResumeRestartsItAfterAFifthOfARealSecond) {
    start();
    ASSERT_TRUE(eng::ui::clickByName("ButtonPause"));
    rt->frame(kDt);
    EXPECT_EQ(shownPanels(), Panels{"PanelPause"});
    EXPECT_EQ(rt->clock().timeScale(), 0);
    const double paused = rt->clock().time();
    runFor(1);
    EXPECT_EQ(rt->clock().time(), paused);

    ASSERT_TRUE(eng::ui::clickByName("ButtonResume"));
    rt->frame(kDt);
    EXPECT_EQ(shownPanels(), Panels{"PanelUI"});
    // With the frame above about 0.17 seconds have passed, under the 0.2 of the wait, and the next
    // 0.1 goes beyond it. The wait cannot use game time, which stands still while the scale is 0.
    runFor(0.15);
    EXPECT_EQ(rt->clock().timeScale(), 0) << "still waiting on real time";
    runFor(0.1);
    EXPECT_EQ(rt->clock().timeScale(), 1);
}

TEST_F(InGameTest, TheBackKeyPausesAndResumes) {
    start();
    // One tap is a pressed frame followed by a released one. Without the release the button would
    // stay held and the second tap would not be a new press.
    auto tapBack = [&] {
        eng::Input& in = eng::Input::get();
        in.setButton("Back", true, eng::InputSource::Keyboard);
        in.beginFrame();
        rt->frame(kDt);
        in.setButton("Back", false, eng::InputSource::Keyboard);
        in.beginFrame();
        rt->frame(kDt);
    };
    tapBack();
    EXPECT_EQ(shownPanels(), Panels{"PanelPause"});
    EXPECT_EQ(rt->clock().timeScale(), 0);
    tapBack();
    EXPECT_EQ(shownPanels(), Panels{"PanelUI"});
    runFor(0.3);
    EXPECT_EQ(rt->clock().timeScale(), 1);
}

TEST_F(InGameTest, PausingAgainDuringTheResumeWaitKeepsTheGamePaused) {
    GUIInGame& gui = start();
    gui.startRoutine(gui.ButtonPause());
    gui.startRoutine(gui.ButtonResume());
    runFor(0.1);
    // The resume's wait is still running here. If it were not called off, it would set the time
    // scale back to 1 about 0.1 seconds later, behind the open pause panel.
    gui.startRoutine(gui.ButtonPause());
    runFor(0.5);
    EXPECT_EQ(rt->clock().timeScale(), 0);
    EXPECT_EQ(shownPanels(), Panels{"PanelPause"});
}

TEST_F(InGameTest, PauseTogglesSwitchMusicAndEffects) {
    start();
    ASSERT_TRUE(eng::ui::clickByName("ButtonPause"));
    rt->frame(kDt);
    ASSERT_TRUE(eng::ui::clickByName("ToggleMusic"));
    EXPECT_FALSE(SoundEngine::m_isSoundMusic);
    EXPECT_TRUE(SoundEngine::m_isSoundSFX);
    ASSERT_TRUE(eng::ui::clickByName("ToggleSound"));
    EXPECT_FALSE(SoundEngine::m_isSoundSFX);
    // The switches are static, so they are turned on again for the tests that follow.
    SoundEngine::m_isSoundMusic = SoundEngine::m_isSoundSFX = true;
}

// ---- leaving the level

TEST_F(InGameTest, ReplayAndHomeUnpauseAndChangeScene) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (Case c : {Case{"ButtonReplay", "GamePlay"}, Case{"ButtonHome", "MapSelect"}}) {
        SCOPED_TRACE(c.button);
        TearDown();
        SetUp();
        start();
        ASSERT_TRUE(eng::ui::clickByName("ButtonPause"));
        rt->frame(kDt);
        ASSERT_TRUE(eng::ui::clickByName(c.button)) << "on the pause panel";
        rt->frame(kDt);
        // Time runs again before the scene changes, so the next scene does not begin paused.
        EXPECT_EQ(rt->clock().timeScale(), 1);
        EXPECT_EQ(loaded, std::vector<std::string>{}) << "fading to black first";
        runFor(1.1);
        EXPECT_EQ(loaded, std::vector<std::string>{c.scene});
    }
}

TEST_F(InGameTest, NextMovesOnOnlyWhileTheNextLevelIsUnlocked) {
    struct Case {
        int level, unlocked, next;
    };
    // Next adds one only when the unlocked number is above the current level: 5 with 9 unlocked
    // gives 6, while 9 with 9 stays at 9. GamePlay is loaded in both cases, so a refused step
    // replays the level.
    for (Case c : {Case{5, 9, 6}, Case{9, 10, 10}, Case{9, 9, 9}, Case{32, 33, 33}}) {
        SCOPED_TRACE(c.level);
        TearDown();
        SetUp();
        ingame_links::setCurrentLevel(c.level);
        ScoreControl::values().m_UnblockLevel.Set(c.unlocked);
        GUIInGame& gui = start();
        gui.ButtonNext();
        runFor(1.1);
        EXPECT_EQ(ingame_links::currentLevel(), c.next);
        EXPECT_EQ(loaded, std::vector<std::string>{"GamePlay"});
    }
}

TEST_F(InGameTest, ADoubleTapOnNextMovesOnByOneLevel) {
    ingame_links::setCurrentLevel(2);
    ScoreControl::values().m_UnblockLevel.Set(9);
    GUIInGame& gui = start();
    gui.ButtonNext();
    rt->frame(kDt);
    // The scene change from the first tap is still waiting on its fade. Counting this tap as well
    // would lead to level 4 and skip one.
    gui.ButtonNext();
    runFor(1.1);
    EXPECT_EQ(ingame_links::currentLevel(), 3);
    EXPECT_EQ(loaded, std::vector<std::string>{"GamePlay"});
}

TEST_F(InGameTest, DeveloperButtonsStepTheLevelWithoutLimit) {
    ingame_links::setCurrentLevel(1);
    GUIInGame& gui = start();
    gui.setActivePanel(find("PanelPause"));
    EXPECT_FALSE(active("PanelPause/ButtonNextTest")) << "hidden from players";
    // The button has to be shown before it can be clicked by name.
    find("PanelPause/ButtonNextTest")->setActive(true);
    ASSERT_TRUE(eng::ui::clickByName("ButtonNextTest"));
    EXPECT_EQ(ingame_links::currentLevel(), 2);

    TearDown();
    SetUp();
    ingame_links::setCurrentLevel(1);
    start().ButtonPreTest();
    EXPECT_EQ(ingame_links::currentLevel(), 0) << "below the first level: the level manager copes";
}

// ---- revival

TEST_F(InGameTest, CoinRevivalIsClickableFromThirtyCoinsAndTakesThirty) {
    struct Case {
        int coins;
        bool clickable;
    };
    // 30 is both the threshold and the price, so 29 and 30 test its two sides, and 30 leaves
    // exactly 0.
    for (Case c : {Case{29, false}, Case{30, true}, Case{100, true}, Case{0, false}}) {
        SCOPED_TRACE(c.coins);
        TearDown();
        SetUp();
        ScoreControl::values().m_Coin.Set(c.coins);
        GUIInGame& gui = start();
        gui.setActivePanel(find("PanelGameOver"));
        gui.CheckAndfShowButtonAdsReward();
        EXPECT_EQ(clickable("PanelGameOver/ButtonReviseByCoin"), c.clickable);
        // clickByName returns false for a button that is not interactable, and the coins then stay
        // as they were.
        EXPECT_EQ(eng::ui::clickByName("ButtonReviseByCoin"), c.clickable);
        int left = c.clickable ? c.coins - 30 : c.coins;
        EXPECT_EQ(ScoreControl::values().m_Coin.Get(), left);
        if (c.clickable) {
            // The fallback -1 tells a saved 0 from a key that was never written, which matters
            // when 30 coins are spent down to 0.
            EXPECT_EQ(eng::Prefs::current().getInt("Coin_", -1), left) << "saved at once";
            EXPECT_EQ(text("PanelUI/CoinInfo/TextInfoCoinCount"), std::to_string(left));
        }
    }
}

// Its handler refuses too (a revival for nothing after a paid one and a time-out).
TEST_F(InGameTest, CoinRevivalWithTooFewCoinsTakesNothingAndDoesNotRevive) {
    HeroStandIn* hero = rt->create("Hero")->add<HeroStandIn>();
    HeroView::setCurrent(hero);
    ScoreControl::values().m_Coin.Set(29);
    GUIInGame& gui = start();
    // Calls the handler directly, past the disabled button, so the handler's own coin check is
    // what refuses.
    gui.ButtonRReviseCoin();
    EXPECT_EQ(ScoreControl::values().m_Coin.Get(), 29);
    EXPECT_EQ(eng::Prefs::current().getInt("Coin_", -1), -1) << "nothing written";
    EXPECT_EQ(hero->revivals, 0);
    ScoreControl::values().m_Coin.Set(30);
    gui.ButtonRReviseCoin();
    EXPECT_EQ(hero->revivals, 1);
}

TEST_F(InGameTest, StartShowsTheHerosShots) {
    HeroStandIn* hero = rt->create("Hero")->add<HeroStandIn>();
    HeroView::setCurrent(hero);
    // Hero and shots are in place before start(), which reads them for the gun label and the
    // attack button.
    hero->shots = 4;
    start();
    EXPECT_EQ(text("PanelUI/GunInfo/TextInfoGunCount"), "4");
    EXPECT_TRUE(active("PanelUI/BTN_ATTACK"));
}

TEST_F(InGameTest, VideoRevivalStaysInertWithoutALoadedVideo) {
    ScoreControl::values().m_Coin.Set(50);
    GUIInGame& gui = start();
    AdsService::initAds();
    gui.setActivePanel(find("PanelGameOver"));
    // Refreshes both revival buttons. With 50 coins the player could pay, so the video button
    // stays disabled for want of a video alone.
    gui.CheckAndfShowButtonAdsReward();
    EXPECT_FALSE(clickable("PanelGameOver/ButtonAdsReward"));
    EXPECT_FALSE(eng::ui::clickByName("ButtonAdsReward"));
    EXPECT_EQ(ScoreControl::values().m_Coin.Get(), 50);
}

TEST_F(InGameTest, TheAdsRewardRefreshesTheCoinCount) {
    start();
    AdsService::HandleUserEarnedReward(10, "coins");
    // Starting from no coins the label shows 30, so the amount granted is not the 10 passed to the
    // handler.
    EXPECT_EQ(text("PanelUI/CoinInfo/TextInfoCoinCount"), "30");
}

}  // namespace

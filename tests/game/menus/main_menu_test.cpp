/*
 * Builds the main menu on a fresh runtime, acts on it through named buttons and the Back key, and
 * checks what comes out: played music, loaded scenes, opened addresses, the quit request and
 * stored counters. The rating tests also depend on state that outlives one screen: the launch
 * count "AAA" and the rated mark "BBB" in the preferences, and the static flag
 * MyRanking::m_isFirstLoadGame. Setting that flag to true makes the next start of MyRanking count
 * as a new launch, so several launches can be played in one process.
 */
#include "game/camera/SpriteFixedScreen.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MyRanking.h"
#include "tests/game/menus/menu_fixture.h"

namespace {

TEST_F(MenuTest, TheMenuPlaysItsMusicStartsTheVideoServiceOnceAndGoesToTheMap) {
    start("MainMenuScreen");
    EXPECT_NE(std::find(eng::Audio::played().begin(), eng::Audio::played().end(), "_soundBG1"),
              eng::Audio::played().end());
    ASSERT_TRUE(AdsService::rewardedAd());
    const auto first = AdsService::rewardedAd();
    // Calling onStart by hand stands for coming back to the menu; the ad must still be the same
    // one as before, so a second start requests nothing.
    MainMenu::instance->onStart();  // the menu again in the same run
    EXPECT_EQ(AdsService::rewardedAd(), first) << "no second request";

    ASSERT_TRUE(eng::ui::clickByName("ButtonPlay"));
    runFor(1.2);
    EXPECT_EQ(loaded, std::vector<std::string>{"MapSelect"});
}

TEST_F(MenuTest, PrivacyOpensTheWebPageOnlyWebAndStoreAddressesOpen) {
    start("MainMenuScreen");
    ASSERT_TRUE(eng::ui::clickByName("ButtonPrivacy"));
    EXPECT_EQ(eng::SystemActions::lastOpenedUrl(), MainMenu::instance->privacyPolicyUrl);
    EXPECT_FALSE(eng::SystemActions::openUrl("file:///etc/passwd"));
    EXPECT_FALSE(eng::SystemActions::openUrl("javascript:alert(1)"));
    // The refused addresses must also leave the last opened one as it was.
    EXPECT_EQ(eng::SystemActions::lastOpenedUrl(), MainMenu::instance->privacyPolicyUrl);
}

TEST_F(MenuTest, TheBackKeyAsksBeforeQuitting) {
    start("MainMenuScreen");
    pressBack();
    EXPECT_TRUE(active("MenuCanvas/QuitPanel"));
    ASSERT_TRUE(eng::ui::clickByName("ButtonNo"));
    EXPECT_FALSE(active("MenuCanvas/QuitPanel"));
    EXPECT_FALSE(eng::SystemActions::quitRequested());
    pressBack();
    ASSERT_TRUE(eng::ui::clickByName("ButtonYes"));
    EXPECT_TRUE(eng::SystemActions::quitRequested());
}

struct RatingCase {
    int first, every;
    std::vector<int> shownOn;  // launches 1 ... 13
};

class RatingPrompt : public MenuTest, public ::testing::WithParamInterface<RatingCase> {};

// The preferences carry "AAA" from one pass to the next, while the runtime and the screen are
// rebuilt.
TEST_P(RatingPrompt, ShowsOnTheChosenLaunches) {
    const RatingCase c = GetParam();
    std::vector<int> shown;
    for (int launch = 1; launch <= 13; ++launch) {
        MyRanking::m_isFirstLoadGame = true;  // a new run of the application
        // The old runtime is destroyed first; assigning the new one directly would construct it
        // while the old one still lives.
        rt.reset();
        rt = std::make_unique<eng::Runtime>();
        MyRanking& prompt = *build("MainMenuScreen").find("MenuCanvas")->get<MyRanking>();
        // Both fields are set between build and the first frame, because the prompt decides during
        // that frame.
        prompt.m_TimeShowRakingFirsttime = c.first;
        prompt.m_TimeShowRakingNextFirsttime = c.every;
        frame();
        if (active("MenuCanvas/RatePanel")) shown.push_back(launch);
        EXPECT_EQ(eng::Prefs::current().getInt("AAA"), launch);
    }
    EXPECT_EQ(shown, c.shownOn);
}

// With first 3 and every 5 the prompt comes at 3, 3 + 5 = 8 and 8 + 5 = 13; an interval of 0 shows
// it at 3 and not again, and -1 shows it on each launch from 3 on.
INSTANTIATE_TEST_SUITE_P(Menu, RatingPrompt,
                         ::testing::Values(RatingCase{3, 5, {3, 8, 13}}, RatingCase{3, 0, {3}},
                                           RatingCase{
                                               3, -1, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}}));

TEST_F(MenuTest, RatingOnceStopsThePromptTheCountStillGrowsOncePerRun) {
    MyRanking::m_isFirstLoadGame = true;
    eng::Prefs::current().setInt("AAA", 2);  // this is launch 3, the first-time launch
    start("MainMenuScreen");
    EXPECT_TRUE(active("MenuCanvas/RatePanel"));
    ASSERT_TRUE(eng::ui::clickByName("ButtonRate"));
    EXPECT_FALSE(active("MenuCanvas/RatePanel"));
    EXPECT_EQ(eng::Prefs::current().getInt("BBB"), 1);
    runFor(0.3);
    EXPECT_EQ(eng::SystemActions::lastOpenedUrl(), "market://details?id=org.leapling.game");

    find("MenuCanvas")->get<MyRanking>()->onStart();  // the menu again in the same run
    EXPECT_EQ(eng::Prefs::current().getInt("AAA"), 3) << "one count per run";

    MyRanking::m_isFirstLoadGame = true;
    // The start raises 7 to 8, a launch that is due, so it is the stored "BBB" that keeps the
    // panel hidden.
    eng::Prefs::current().setInt("AAA", 7);  // launch 8 would show
    find("MenuCanvas")->get<MyRanking>()->onStart();
    EXPECT_FALSE(active("MenuCanvas/RatePanel"));
    EXPECT_EQ(eng::Prefs::current().getInt("AAA"), 8);
}

TEST_F(MenuTest, ABackdropCoversExactlyTheCameraView) {
    start("MainMenuScreen");
    eng::SceneObject* sky = rt->find("Sky");
    ASSERT_TRUE(sky);
    // The sky strip is 0.5 x 9 units; the camera shows 10 units high on a 16:9 screen.
    const eng::Vec3 s = sky->localScale();
    // Ten units over 1080 pixels, times 1920 pixels, is about 17.78 units of width; divided by the
    // 0.5 unit strip that gives a scale of about 35.56.
    EXPECT_NEAR(s.x, (2 * 5.f / 1080) * 1920 / 0.5f, 1e-3);
    EXPECT_NEAR(s.y, 2 * 5.f / 9.f, 1e-4);
}

}  // namespace

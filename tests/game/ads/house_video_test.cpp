/*
 * Plays HouseVideoService through AdsService in simulated time: a test picks the settings, steps
 * the runtime and looks at the screen, the log, the coins and the hero's revivals. Nothing is
 * called back by hand as with a scripted service; loading, opening, reward and closing come out of
 * the frames that runFor() steps. So each check depends on how much time has been run before it,
 * and the durations leave a little room beyond the event they wait for.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui.h"
#include "game/ads/AdsService.h"
#include "game/ads/HouseVideoService.h"
#include "game/progress/score_control.h"
#include "tests/game/hero_stand_in.h"
#include "tests/support/fresh_engine.h"

namespace {

// The whole advertising cycle against the house video, frame by frame on a real runtime.
class HouseVideoTest : public FreshEngine {
  protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        eng::Prefs::openInMemory();
        rt = std::make_unique<eng::Runtime>();
        eng::registerComponent<HeroStandIn>();
        hero = rt->create("Hero")->add<HeroStandIn>();
        HeroView::setCurrent(hero);
    }
    void TearDown() override {
        AdsService::reset();  // the house video's player goes before the runtime it is in
        rt.reset();
    }
    // The service has to be in place before initAds(), which requests the first video from it.
    void use(HouseVideoSettings settings) {
        AdsService::setService(std::make_unique<HouseVideoService>(settings));
        AdsService::initAds();
    }
    void runFor(double seconds) {
        // Rounds to the nearest frame. 0.6 s divided by the float 1/60 comes out just under 36,
        // and a plain cast would run 35 frames.
        const int frames = static_cast<int>(seconds / kDt + 0.5);
        for (int i = 0; i < frames; ++i) {
            eng::Input::get().beginFrame();
            rt->frame(kDt);
        }
    }
    int logged(const std::string& line) const {
        int n = 0;
        // rfind with position 0 matches only at the start of a line, so a shortened text counts
        // every line that begins with it, whatever message follows.
        for (const std::string& l : eng::Log::lines()) n += l.rfind(line, 0) == 0;
        return n;
    }
    bool screenShown() const {
        HouseVideoPlayer* p = HouseVideoPlayer::instance.get();
        return p && p->m_Screen && p->m_Screen->activeInHierarchy();
    }

    std::unique_ptr<eng::Runtime> rt;
    HeroStandIn* hero = nullptr;
};

TEST_F(HouseVideoTest, WatchedToTheEndRevivesPaysAndPreparesTheNext) {
    use({});
    EXPECT_FALSE(AdsService::isRewardVideoLoaded()) << "loading takes a moment";
    runFor(0.6);
    ASSERT_TRUE(AdsService::isRewardVideoLoaded());
    EXPECT_EQ(logged("HandleRewardedAdLoaded event received"), 1);

    AdsService::showRewardVideoAds();
    EXPECT_EQ(logged("HandleRewardedAdOpening"), 0) << "events come on a later frame";
    runFor(0.1);
    EXPECT_EQ(logged("HandleRewardedAdOpening event received"), 1);
    EXPECT_TRUE(screenShown());
    EXPECT_FALSE(HouseVideoPlayer::instance->m_CloseButton->activeSelf()) << "no close yet";
    runFor(5);
    EXPECT_EQ(hero->revivals, 1);
    // The reward is paid while the video is still open, before the close button is pressed. The
    // service reports "1 revive", yet the coins go up by 30.
    EXPECT_EQ(ScoreControl::values().m_Coin.Get(), 30);
    EXPECT_EQ(eng::Prefs::current().getInt("Coin_"), 30);
    EXPECT_EQ(logged("User rewarded with: 1 revive"), 1);
    ASSERT_TRUE(HouseVideoPlayer::instance->m_CloseButton->activeSelf());

    ASSERT_TRUE(eng::ui::clickByName("ButtonClose"));
    runFor(0.1);
    EXPECT_FALSE(screenShown());
    EXPECT_EQ(logged("HandleRewardedAdClosed event received"), 1);
    runFor(0.6);
    EXPECT_TRUE(AdsService::isRewardVideoLoaded()) << "the next video is ready";
    // Still one: neither closing nor loading the next video pays again.
    EXPECT_EQ(hero->revivals, 1);
}

TEST_F(HouseVideoTest, ClosedEarlyGivesNothingAndRequestsAgain) {
    HouseVideoSettings s;
    // The video closes itself after 2 s, with no click from the test; the 2.2 s run below leaves
    // 0.2 s to spare.
    s.closeEarlyAfter = 2;
    use(s);
    runFor(0.6);
    AdsService::showRewardVideoAds();
    runFor(2.2);
    EXPECT_FALSE(screenShown());
    EXPECT_EQ(logged("HandleRewardedAdClosed event received"), 1);
    EXPECT_EQ(hero->revivals, 0);
    EXPECT_EQ(ScoreControl::values().m_Coin.Get(), 0);
    runFor(0.6);
    EXPECT_TRUE(AdsService::isRewardVideoLoaded());
}

TEST_F(HouseVideoTest, NoFillAndFailedShowsAreLoggedAndNothingHappens) {
    HouseVideoSettings empty;
    empty.fill = false;
    use(empty);
    runFor(0.6);
    EXPECT_EQ(logged(std::string("HandleRewardedAdFailedToLoad event received with message: ") +
                     HouseVideoService::kNoFillMessage),
              1);
    AdsService::showRewardVideoAds();  // nothing ready: a new request instead
    runFor(0.6);
    // One failure from the request in use() and one from the request the show made.
    EXPECT_EQ(logged("HandleRewardedAdFailedToLoad"), 2);
    EXPECT_FALSE(screenShown());

    AdsService::reset();
    HouseVideoSettings broken;
    broken.failToShow = true;
    use(broken);
    runFor(0.6);
    AdsService::showRewardVideoAds();
    runFor(0.1);
    // The log still holds the lines of the first half, so this counts the show failure, which has
    // a text of its own.
    EXPECT_EQ(logged("HandleRewardedAdFailedToShow event received with message: "), 1);
    EXPECT_FALSE(screenShown());
    EXPECT_EQ(hero->revivals, 0);
}

}  // namespace

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "game/ads/AdsService.h"
#include "game/ads/CoinDisplay.h"
#include "game/ads/NoFillVideoService.h"
#include "game/progress/score_control.h"
#include "tests/game/hero_stand_in.h"
#include "tests/support/fresh_engine.h"

namespace {

// A scripted advertising service: the test decides when a video loads, and a show plays the
// events the test asks for.
struct FakeVideo : RewardedVideo {
    bool loaded = false, shown = false;
    void load() override {}
    bool isLoaded() const override { return loaded; }
    void show() override { shown = true; }
};

struct FakeService : RewardedVideoService {
    int initialised = 0;
    // Not owned: each video goes to the caller as a unique_ptr, so an entry is good only while the
    // caller keeps that video. The tests read only the count, which tells how many videos were
    // requested.
    std::vector<FakeVideo*> videos;
    std::string lastUnit;
    void initialize() override { ++initialised; }
    std::unique_ptr<RewardedVideo> createRewardedVideo(const std::string& unit) override {
        lastUnit = unit;
        auto v = std::make_unique<FakeVideo>();
        videos.push_back(v.get());
        return v;
    }
};

class AdsTest : public FreshEngine {
  protected:
    void SetUp() override {
        eng::Prefs::openInMemory();
        auto s = std::make_unique<FakeService>();
        // Kept before the move, because AdsService owns the service from the next line on. A test
        // that installs another service must not use this pointer afterwards.
        fake = s.get();
        AdsService::setService(std::move(s));
        eng::registerComponent<HeroStandIn>();
        eng::registerComponent<ShownCoins>();
        eng::SceneObject* level = rt.create("Level");
        hero = level->add<HeroStandIn>();
        HeroView::setCurrent(hero);
        display = level->add<ShownCoins>();
    }
    // The cast holds only while FakeService makes the videos.
    FakeVideo& current() { return *static_cast<FakeVideo*>(AdsService::rewardedAd().get()); }

    // The level's coin count on screen, recording what it is asked to show.
    class ShownCoins : public eng::Component, public CoinDisplay {
        LP_COMPONENT(ShownCoins, eng::Component)
      public:
        std::vector<int> shown;
        void SetPlayerCoin(int i) override { shown.push_back(i); }
    };

    FakeService* fake = nullptr;
    eng::Runtime rt;
    HeroStandIn* hero = nullptr;
    ShownCoins* display = nullptr;
};

TEST_F(AdsTest, InitialisesOncePerRunAndPreparesOneVideo) {
    AdsService::initAds();
    AdsService::initAds();
    EXPECT_EQ(fake->initialised, 1);
    EXPECT_EQ(fake->videos.size(), 1u);
    EXPECT_EQ(fake->lastUnit, AdsService::adUnitId);
    EXPECT_FALSE(AdsService::isRewardVideoLoaded());
}

TEST_F(AdsTest, ShowWithoutALoadedVideoRequestsAnotherAndShowsNothing) {
    AdsService::initAds();
    FakeVideo* first = &current();
    AdsService::showRewardVideoAds();
    EXPECT_FALSE(first->shown);
    EXPECT_EQ(fake->videos.size(), 2u);
    EXPECT_NE(&current(), first);
    current().handlers.failedToLoad("no fill");
    EXPECT_TRUE(
        eng::Log::contains("HandleRewardedAdFailedToLoad event received with message: no fill"));
}

TEST_F(AdsTest, AWatchedVideoGrantsThirtyCoinsSavedAndTheNextOneIsRequestedOnClose) {
    ScoreControl::values().m_Coin.Set(5);
    AdsService::initAds();
    current().loaded = true;
    current().handlers.loaded();
    EXPECT_TRUE(AdsService::isRewardVideoLoaded());
    AdsService::showRewardVideoAds();
    ASSERT_TRUE(current().shown);
    // A copy, because closing makes AdsService request a new video: after that current() is
    // another object with handlers of its own.
    RewardedVideo::Handlers h = current().handlers;
    h.opening();
    // The service's own amount is only logged. The grant is 30 coins whatever it reports, so 5 +
    // 30 gives 35 here, not 15.
    h.earnedReward(10, "coins");
    EXPECT_EQ(hero->revivals, 1);
    EXPECT_EQ(ScoreControl::values().m_Coin.Get(), 35);
    EXPECT_EQ(eng::Prefs::current().getInt("Coin_", -1), 35);
    EXPECT_EQ(display->shown, std::vector<int>{35});
    EXPECT_TRUE(eng::Log::contains("HandleRewardedAdRewarded event received for 10 coins"));
    EXPECT_TRUE(eng::Log::contains("User rewarded with: 10 coins"));
    h.closed();
    EXPECT_TRUE(eng::Log::contains("HandleRewardedAdClosed event received"));
    EXPECT_EQ(fake->videos.size(), 2u);
    EXPECT_FALSE(AdsService::isRewardVideoLoaded());
}

TEST_F(AdsTest, ClosingEarlyGivesNothingAndEventsOfAReplacedVideoAreIgnored) {
    AdsService::initAds();
    current().loaded = true;
    AdsService::showRewardVideoAds();
    RewardedVideo::Handlers old = current().handlers;
    old.closed();
    EXPECT_EQ(ScoreControl::values().m_Coin.Get(), 0);
    old.earnedReward(10, "coins");  // late, from the video that was replaced
    old.closed();
    EXPECT_EQ(ScoreControl::values().m_Coin.Get(), 0);
    EXPECT_EQ(hero->revivals, 0);
    // One video from initAds() and one from the first close. Had the late close counted too, there
    // would be three.
    EXPECT_EQ(fake->videos.size(), 2u);
}

TEST_F(AdsTest, TheNoFillStandInNeverHasAVideo) {
    AdsService::setService(std::make_unique<NoFillVideoService>());
    AdsService::initAds();
    EXPECT_FALSE(AdsService::isRewardVideoLoaded());
    AdsService::showRewardVideoAds();
    EXPECT_FALSE(AdsService::isRewardVideoLoaded());
    EXPECT_TRUE(eng::Log::contains("HandleRewardedAdFailedToLoad event received with message: "));
    EXPECT_FALSE(eng::Log::contains("HandleRewardedAdOpening"));
}

}  // namespace

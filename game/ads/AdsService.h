#pragma once
// Rewarded video advertising, the game's side: one video is kept prepared at all times, and a
// player who watches one to the end gets the hero revived and 30 coins. Everything is
// class-wide: one advertising state per run (kept in the game's context).
//
// The cycle of one video: requested -> loaded (or failed) -> shown on request -> opening ->
// reward (when watched long enough) -> closed -> the next one is requested. A failed load is
// not retried by itself; the next show request or close asks again.
//
// The platform's advertising service sits behind RewardedVideoService; until one is set, the
// no-fill stand-in serves (no video ever loads). The reward revives the running level's hero
// (HeroView) and shows the coins on its CoinDisplay.

#include <memory>
#include <string>

#include "game/ads/RewardedVideoService.h"

class AdsService {
  public:
    static constexpr int kRewardCoins = 30;

    // The rewarded ad unit asked for with every request (a setting of the build).
    static inline std::string adUnitId = "leapling-rewarded-revive";
    // The current video, none before the first request.
    static std::shared_ptr<RewardedVideo>& rewardedAd();

    // Once per run (the main menu calls it): starts the service and requests the first video.
    static void initAds();
    // A new video replaces the current one, with the six handlers, and starts loading.
    static void RequestRewardVideo();
    // Shows the current video when it has loaded; otherwise requests a new one.
    static void showRewardVideoAds();
    // Whether a video is ready to show now (the revive-by-video button is usable only then).
    static bool isRewardVideoLoaded();

    static void HandleRewardedAdLoaded();
    static void HandleRewardedAdFailedToLoad(const std::string& message);
    static void HandleRewardedAdOpening();
    static void HandleRewardedAdFailedToShow(const std::string& message);
    static void HandleUserEarnedReward(double amount, const std::string& type);
    static void HandleRewardedAdClosed();

    // The platform service (the no-fill stand-in when none was set).
    static RewardedVideoService& service();
    static void setService(std::unique_ptr<RewardedVideoService> s);

    // Back to a fresh run: not initialised, no video, the stand-in service (tests, simulator).
    static void reset();
};

// The advertising state of one run.
struct AdsState {
    bool initialised = false;
    std::unique_ptr<RewardedVideoService> service;
    std::shared_ptr<RewardedVideo> rewardedAd;
    // The handle replaced by the last request, kept until the next one: a close handler runs
    // inside its own video and requests the next, which must not free the video under it.
    std::shared_ptr<RewardedVideo> previous;
};

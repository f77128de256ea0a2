/*
 * Runs the rewarded video cycle on top of whichever service is set. RequestRewardVideo() creates a
 * video, wires its events to the Handle functions, makes it current and loads it; closing it leads
 * back to the same call. The state lives in the current GameContext and is made on first use, so a
 * new context starts its own cycle.
 */
#include "game/ads/AdsService.h"

#include <sstream>

#include "engine/core/log.h"
#include "game/ads/CoinDisplay.h"
#include "game/ads/NoFillVideoService.h"
#include "game/progress/game_context.h"
#include "game/progress/score_control.h"
#include "game/roles/HeroView.h"

namespace {

// A float in its plain default text form: 10 -> "10", 2.5 -> "2.5".
std::string amountText(double amount) {
    std::ostringstream s;
    s << amount;
    return s.str();
}

AdsState& ads() {
    std::shared_ptr<AdsState>& a = GameContext::current().ads;
    if (!a) a = std::make_shared<AdsState>();
    return *a;
}

}  // namespace

std::shared_ptr<RewardedVideo>& AdsService::rewardedAd() {
    return ads().rewardedAd;
}

RewardedVideoService& AdsService::service() {
    std::unique_ptr<RewardedVideoService>& service = ads().service;
    if (!service) service = std::make_unique<NoFillVideoService>();
    return *service;
}

// Set the service before initAds(), which calls initialize() on the one present at that time. A
// null service brings the no-fill one back on the next use.
void AdsService::setService(std::unique_ptr<RewardedVideoService> s) {
    ads().service = std::move(s);
}

void AdsService::initAds() {
    if (ads().initialised) return;
    ads().initialised = true;
    service().initialize();
    RequestRewardVideo();
}

void AdsService::RequestRewardVideo() {
    std::shared_ptr<RewardedVideo> video = service().createRewardedVideo(adUnitId);
    // Without a new video the current one stays in place.
    if (!video) return;
    // Events of a replaced video no longer reach the game: each handler checks it is current.
    RewardedVideo* self = video.get();
    auto current = [self] { return rewardedAd().get() == self; };
    video->handlers.loaded = [current] {
        if (current()) HandleRewardedAdLoaded();
    };
    video->handlers.failedToLoad = [current](const std::string& m) {
        if (current()) HandleRewardedAdFailedToLoad(m);
    };
    video->handlers.opening = [current] {
        if (current()) HandleRewardedAdOpening();
    };
    video->handlers.failedToShow = [current](const std::string& m) {
        if (current()) HandleRewardedAdFailedToShow(m);
    };
    video->handlers.earnedReward = [current](double amount, const std::string& type) {
        if (current()) HandleUserEarnedReward(amount, type);
    };
    video->handlers.closed = [current] {
        if (current()) HandleRewardedAdClosed();
    };
    // Frees the handle from two requests ago, while the one being replaced lives on until the next
    // request.
    ads().previous = std::move(rewardedAd());
    rewardedAd() = video;
    // Loading comes last because a service may report the outcome from inside load(), as the
    // no-fill one does; the handlers drop events of a video that is not yet current.
    video->load();
}

void AdsService::showRewardVideoAds() {
    if (isRewardVideoLoaded()) {
        // Holds a reference for the length of show(), in case an event raised inside it replaces
        // the current video.
        std::shared_ptr<RewardedVideo> keep = rewardedAd();
        keep->show();
    } else {
        RequestRewardVideo();
    }
}

bool AdsService::isRewardVideoLoaded() {
    return rewardedAd() && rewardedAd()->isLoaded();
}

void AdsService::HandleRewardedAdLoaded() {
    eng::log("HandleRewardedAdLoaded event received");
}

void AdsService::HandleRewardedAdFailedToLoad(const std::string& message) {
    eng::log("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void AdsService::HandleRewardedAdOpening() {
    eng::log("HandleRewardedAdOpening event received");
}

void AdsService::HandleRewardedAdFailedToShow(const std::string& message) {
    eng::log("HandleRewardedAdFailedToShow event received with message: " + message);
}

// The coins credited are kRewardCoins whatever `amount` says; `amount` and `type` only reach the
// log. A missing hero or coin display does not stop the credit.
void AdsService::HandleUserEarnedReward(double amount, const std::string& type) {
    if (HeroView* hero = HeroView::current()) hero->revive();
    SuperInt& coins = ScoreControl::values().m_Coin;
    coins.PlusAndSave(kRewardCoins);
    if (CoinDisplay* display = CoinDisplay::find()) display->SetPlayerCoin(coins.Get());
    std::string reward = amountText(amount) + " " + type;
    eng::log("HandleRewardedAdRewarded event received for " + reward);
    eng::log("User rewarded with: " + reward);
}

void AdsService::HandleRewardedAdClosed() {
    eng::log("HandleRewardedAdClosed event received");
    RequestRewardVideo();
}

// Empties the state in place; `adUnitId` is a class static outside it and keeps its value.
void AdsService::reset() {
    AdsState& a = ads();
    a.initialised = false;
    a.rewardedAd.reset();
    a.previous.reset();
    a.service.reset();
}

#include "game/ads/AdsService.h"

#include <sstream>

#include "engine/core/log.h"
#include "game/ads/CoinDisplay.h"
#include "game/ads/NoFillVideoService.h"
#include "game/progress/score_control.h"
#include "game/roles/HeroView.h"

namespace {

// A float in its plain default text form: 10 -> "10", 2.5 -> "2.5".
std::string amountText(double amount) {
    std::ostringstream s;
    s << amount;
    return s.str();
}

}  // namespace

RewardedVideoService& AdsService::service() {
    if (!service_) service_ = std::make_unique<NoFillVideoService>();
    return *service_;
}

void AdsService::setService(std::unique_ptr<RewardedVideoService> s) {
    service_ = std::move(s);
}

void AdsService::initAds() {
    if (initialised_) return;
    initialised_ = true;
    service().initialize();
    RequestRewardVideo();
}

void AdsService::RequestRewardVideo() {
    std::shared_ptr<RewardedVideo> video = service().createRewardedVideo(adUnitId);
    if (!video) return;
    // Events of a replaced video no longer reach the game: each handler checks it is current.
    RewardedVideo* self = video.get();
    auto current = [self] { return rewardedAd.get() == self; };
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
    previous_ = std::move(rewardedAd);
    rewardedAd = video;
    video->load();
}

void AdsService::showRewardVideoAds() {
    if (isRewardVideoLoaded()) {
        std::shared_ptr<RewardedVideo> keep = rewardedAd;
        keep->show();
    } else {
        RequestRewardVideo();
    }
}

bool AdsService::isRewardVideoLoaded() {
    return rewardedAd && rewardedAd->isLoaded();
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

void AdsService::reset() {
    initialised_ = false;
    rewardedAd.reset();
    previous_.reset();
    service_.reset();
}

/*
 * Reports failure directly from inside load() and show(), so handlers must be in place before
 * either call. Each request yields a fresh video that is not loaded.
 */
#include "game/ads/NoFillVideoService.h"

namespace {

class NoFillVideo : public RewardedVideo {
  public:
    void load() override {
        if (handlers.failedToLoad) handlers.failedToLoad(NoFillVideoService::kMessage);
    }
    bool isLoaded() const override { return false; }
    void show() override {
        if (handlers.failedToShow) handlers.failedToShow(NoFillVideoService::kMessage);
    }
};

}  // namespace

std::unique_ptr<RewardedVideo> NoFillVideoService::createRewardedVideo(const std::string&) {
    return std::make_unique<NoFillVideo>();
}

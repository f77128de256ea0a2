#pragma once
// The service on builds without an advertising back end (desktop, tests, the simulator): every
// video fails to load, so the revive-by-video button stays inert and nothing is ever shown.

#include "game/ads/RewardedVideoService.h"

class NoFillVideoService : public RewardedVideoService {
  public:
    static constexpr const char* kMessage = "no advertising service on this platform";

    void initialize() override {}
    std::unique_ptr<RewardedVideo> createRewardedVideo(const std::string& adUnitId) override;
};

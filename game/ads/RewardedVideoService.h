#pragma once
// What the game needs from a mobile advertising service to show rewarded videos: start the
// service, make a video for an ad unit, load it, ask whether it has loaded, show it, and hear
// its six events. A platform back end implements these two classes; the game only talks to
// them through AdsService.

#include <functional>
#include <memory>
#include <string>

class RewardedVideo {
  public:
    // Set by the game before load(); any of them may be empty.
    struct Handlers {
        std::function<void()> loaded;
        std::function<void(const std::string& message)> failedToLoad;
        std::function<void()> opening;
        std::function<void(const std::string& message)> failedToShow;
        std::function<void(double amount, const std::string& type)> earnedReward;
        std::function<void()> closed;
    };

    virtual ~RewardedVideo() = default;
    // Starts loading with a default request (no targeting); the outcome comes as an event.
    virtual void load() = 0;
    virtual bool isLoaded() const = 0;
    // Shows a loaded video; its events follow (opening, maybe the reward, closed).
    virtual void show() = 0;

    Handlers handlers;
};

class RewardedVideoService {
  public:
    virtual ~RewardedVideoService() = default;
    // Starts the service; its completion report is not needed.
    virtual void initialize() = 0;
    virtual std::unique_ptr<RewardedVideo> createRewardedVideo(const std::string& adUnitId) = 0;
};

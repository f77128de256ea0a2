#pragma once
// The rewarded video of builds without an advertising library (desktop, the simulator): a
// short "house video" of our own art over the whole screen, a countdown, then a close button.
// Watching to the end earns the reward; closing early (the back key) does not. Fill, load
// time, length, a failure to show and an early close are settings, so tests and tools can
// play every path of the advertising cycle.
//
// Events never come from inside the call that caused them: they are queued and delivered on
// the main thread by the player object, in frame order, on real time (a paused game still
// plays its video).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/ui_text.h"
#include "game/ads/RewardedVideoService.h"

struct HouseVideoSettings {
    bool fill = true;             // false: every load fails
    double loadSeconds = 0.5;     // until "loaded"
    double watchSeconds = 5;      // the countdown; the reward comes at its end
    bool failToShow = false;      // showing fails at once
    double closeEarlyAfter = -1;  // >= 0: the viewer closes it after this long
    double rewardAmount = 1;
    std::string rewardType = "revive";
};

class HouseVideoService : public RewardedVideoService {
  public:
    static constexpr const char* kNoFillMessage = "no house video to show";
    static constexpr const char* kShowFailedMessage = "the house video could not be shown";

    explicit HouseVideoService(HouseVideoSettings settings = {}) : settings_(settings) {}
    void initialize() override {}
    std::unique_ptr<RewardedVideo> createRewardedVideo(const std::string& adUnitId) override;

    const HouseVideoSettings& settings() const { return settings_; }

  private:
    HouseVideoSettings settings_;
};

// The object that delivers the queued events and plays the video on screen. It is made when
// the first video is asked for and lives for the whole run.
class HouseVideoPlayer : public eng::Component {
    LP_COMPONENT(HouseVideoPlayer, eng::Component)
  public:
    static constexpr const char* kRecipe = "HouseVideo";
    static constexpr int kRunFrames = 4;  // the hero's run cycle in the clip

    static inline eng::Ref<HouseVideoPlayer> instance;

    LP_FIELD(eng::Ref<eng::SceneObject>, m_Screen);
    LP_FIELD(eng::Ref<eng::UiText>, m_Countdown);
    LP_FIELD(eng::Ref<eng::SceneObject>, m_CloseButton);
    LP_FIELD(eng::Ref<eng::SceneObject>, m_Runner);

    // The live player, made from its recipe when there is none (null without a runtime).
    static HouseVideoPlayer* ensure();

    void onStart() override;
    void onFrame() override;

    using Event = std::function<void()>;
    void post(double delaySeconds, Event event);
    // Plays a video; `done` runs with true when it was watched to the end.
    void play(const HouseVideoSettings& settings, std::function<void(bool watched)> closed,
              Event rewarded);
    // The close button (and the back key): ends the video, with the reward if it was earned.
    void Close();
    bool playing() const { return playing_; }

  private:
    struct Pending {
        double due;
        Event event;
    };
    std::vector<Pending> queue_;
    bool playing_ = false, earned_ = false;
    double started_ = 0, length_ = 0, closeEarlyAt_ = -1;
    std::function<void(bool)> closed_;
    Event rewarded_;
    void finish();
};

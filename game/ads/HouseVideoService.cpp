/*
 * Simulates a rewarded video with a timed event queue and a full-screen clip. HouseVideo holds the
 * settings and load state of one video, while the single HouseVideoPlayer owns the queue, the
 * clock and the screen. load() and show() post their outcomes to the player, whose onFrame() first
 * delivers due events and then advances the clip. The reward callback runs straight from that
 * step, and the closed callback goes through the queue.
 */
#include "game/ads/HouseVideoService.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/input/input_names.h"
#include "engine/levels/recipe.h"
#include "engine/ui/ui_actions.h"
#include "engine/ui/ui_image.h"

namespace {

double now() {
    return eng::Runtime::exists() ? eng::runtime().clock().realTime() : 0;
}

class HouseVideo : public RewardedVideo {
  public:
    explicit HouseVideo(HouseVideoSettings settings) : settings_(std::move(settings)) {}
    // The flag is shared with callbacks still held by the player, which test it before touching
    // this object.
    ~HouseVideo() override { *alive_ = false; }

    void load() override {
        HouseVideoPlayer* player = HouseVideoPlayer::ensure();
        if (!player) return;
        post(*player, settings_.loadSeconds, [this] {
            if (!settings_.fill) {
                if (handlers.failedToLoad) handlers.failedToLoad(HouseVideoService::kNoFillMessage);
                return;
            }
            loaded_ = true;
            if (handlers.loaded) handlers.loaded();
        });
    }
    // A video plays once: after show() it no longer counts as loaded, and a second show() does
    // nothing.
    bool isLoaded() const override { return loaded_ && !shown_; }
    void show() override {
        HouseVideoPlayer* player = HouseVideoPlayer::ensure();
        if (!player || !isLoaded()) return;
        if (settings_.failToShow) {
            post(*player, 0, [this] {
                if (handlers.failedToShow)
                    handlers.failedToShow(HouseVideoService::kShowFailedMessage);
            });
            return;
        }
        shown_ = true;
        post(*player, 0, [this] {
            if (handlers.opening) handlers.opening();
        });
        const std::shared_ptr<bool> alive = alive_;
        player->play(
            settings_,
            [this, alive](bool) {
                if (*alive && handlers.closed) handlers.closed();
            },
            [this, alive] {
                if (*alive && handlers.earnedReward)
                    handlers.earnedReward(settings_.rewardAmount, settings_.rewardType);
            });
    }

  private:
    // A dropped video (a newer request replaced it) hears nothing more.
    void post(HouseVideoPlayer& player, double delay, std::function<void()> fn) {
        const std::shared_ptr<bool> alive = alive_;
        player.post(delay, [alive, fn = std::move(fn)] {
            if (*alive) fn();
        });
    }

    HouseVideoSettings settings_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool loaded_ = false, shown_ = false;
};

}  // namespace

std::unique_ptr<RewardedVideo> HouseVideoService::createRewardedVideo(const std::string&) {
    return std::make_unique<HouseVideo>(settings_);
}

// Makes the player on first need, falling back to a bare object when the recipe is missing and
// adding the component when the object lacks it.
HouseVideoPlayer* HouseVideoPlayer::ensure() {
    if (instance) return instance.get();
    if (!eng::Runtime::exists()) return nullptr;
    eng::SceneObject* o = nullptr;
    if (eng::SceneObject* proto = eng::Recipes::prototype(kRecipe))
        o = eng::runtime().instantiate(*proto);
    else
        o = eng::runtime().create(kRecipe);  // events still arrive; nothing is drawn
    // The queue and the running video must outlast a scene change.
    o->keepAcrossScenes();
    HouseVideoPlayer* player = o->get<HouseVideoPlayer>();
    if (!player) player = o->add<HouseVideoPlayer>();
    instance = player;
    return player;
}

void HouseVideoPlayer::onStart() {
    eng::UiActions::bind(
        "HouseVideoPlayer.Close", [this] { Close(); }, this);
    // Uses `playing_` rather than false, because play() may have run before this and its screen
    // must stay visible.
    if (eng::SceneObject* screen = m_Screen.get()) screen->setActive(playing_);
}

void HouseVideoPlayer::post(double delaySeconds, Event event) {
    queue_.push_back({now() + std::max(0.0, delaySeconds), std::move(event)});
}

void HouseVideoPlayer::play(const HouseVideoSettings& settings, std::function<void(bool)> closed,
                            Event rewarded) {
    playing_ = true;
    earned_ = false;
    started_ = now();
    length_ = settings.watchSeconds;
    // Stored as a point in time: started at 10 with closeEarlyAfter = 2 gives 12, and -1 means no
    // early close.
    closeEarlyAt_ = settings.closeEarlyAfter >= 0 ? started_ + settings.closeEarlyAfter : -1;
    closed_ = std::move(closed);
    rewarded_ = std::move(rewarded);
    if (eng::SceneObject* screen = m_Screen.get()) screen->setActive(true);
    if (eng::SceneObject* close = m_CloseButton.get()) close->setActive(false);
}

void HouseVideoPlayer::onFrame() {
    // Due events, oldest first; an event may queue more, which wait for their own time.
    const double t = now();
    // Due events are moved out before any runs, since an event that calls post() would grow
    // `queue_` and invalidate the iterator. Events due in the same frame run in the order they
    // were posted, even if a later one had a shorter delay.
    std::vector<Pending> due;
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (it->due <= t) {
            due.push_back(std::move(*it));
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : due) p.event();

    if (!playing_) return;
    const double watched = t - started_;
    // `earned_` makes the reward fire once per play. This step precedes the early close below, so
    // when both fall in one frame the reward still counts.
    if (!earned_ && watched >= length_) {
        earned_ = true;
        if (rewarded_) rewarded_();
        if (eng::SceneObject* close = m_CloseButton.get()) close->setActive(true);
    }
    // Rounds up: 5 seconds long with 3.2 watched leaves 1.8 and shows "REWARD IN 2".
    if (eng::UiText* countdown = m_Countdown.get())
        countdown->text = earned_
                              ? "REWARD EARNED"
                              : "REWARD IN " + std::to_string(int(std::ceil(length_ - watched)));
    // The clip: the hero runs across the screen and back.
    if (eng::SceneObject* runner = m_Runner.get()) {
        // Twelve frames a second, wrapping at kRunFrames: at 0.5 s, 6 % 4 selects "run/2".
        if (eng::UiImage* image = runner->get<eng::UiImage>())
            image->frame = "run/" + std::to_string(int(watched * 12) % kRunFrames);
        if (eng::UiRect* rect = runner->get<eng::UiRect>())
            rect->offset.x = float(std::sin(watched * 1.3) * 600);
    }
    if (closeEarlyAt_ >= 0 && t >= closeEarlyAt_) Close();
    if (playing_ && eng::Input::get().pressed(eng::input_names::kBack)) Close();
}

void HouseVideoPlayer::Close() {
    if (!playing_) return;
    playing_ = false;
    if (eng::SceneObject* screen = m_Screen.get()) screen->setActive(false);
    // The callback and the result are taken out now, because a play() before delivery would
    // overwrite both members. Posting means the closed handler, which may request the next video,
    // runs from onFrame() and not inside Close().
    std::function<void(bool)> closed = std::move(closed_);
    const bool watched = earned_;
    post(0, [closed, watched] {
        if (closed) closed(watched);
    });
}

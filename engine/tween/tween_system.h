#pragma once
// Runs the tweens (tween.h) and the path movers (path_mover.h) once per frame in the
// runtime's afterFrame phase, after the animators (SpriteAnimatorSystem::kOrder), so a tween
// started by a state callback moves in the same frame. Made on first use; owned by the runtime, so
// every tween ends with the runtime. Tweens run in the order they were made.

#include <memory>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/step_list.h"
#include "engine/tween/tween.h"

namespace eng {

struct TweenState;
class PathMover;

class TweenSystem : public System {
  public:
    static constexpr int kOrder = 0;

    static TweenSystem& ensure();
    int order() const override { return kOrder; }
    void afterFrame() override;

    void add(std::shared_ptr<TweenState> t) { tweens_.push_back(std::move(t)); }
    const std::vector<std::shared_ptr<TweenState>>& tweens() const { return tweens_; }
    void addMover(PathMover* m) { movers_.add(m); }
    void removeMover(PathMover* m) { movers_.remove(m); }

  private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
    StepList<PathMover> movers_;
};

// One running tween (the handle and the system share it).
struct TweenState {
    Ref<SceneObject> target;
    Ref<Component> component;
    bool hasComponent = false;
    std::function<void(float)> apply;
    std::function<void()> onComplete;
    double duration = 0, elapsed = 0;
    int loops = 1, done = 0;
    LoopMode mode = LoopMode::Restart;
    Ease ease = kDefaultEase;
    bool realTime = false, finished = false;

    bool alive() const { return !finished && target && (!hasComponent || component); }
    // Advances by dt and writes; true when it has just finished (the callback is due).
    bool advance(double dt);
    // Writes the value of play `loop` at `t` seconds into it.
    void writeAt(int loop, double t);
};

}  // namespace eng

#pragma once
// Updates every animator once per frame in the afterFrame phase (see animator.h for what one
// update does). Made on first use by the first SpriteAnimator; owned by the runtime.

#include <vector>

#include "engine/core/runtime.h"

namespace eng {

class SpriteAnimator;

class SpriteAnimatorSystem : public System {
  public:
    // Animators before tweens and movers, so a tween started by a state callback moves this frame.
    static constexpr int kOrder = -100;

    static SpriteAnimatorSystem& ensure();
    int order() const override { return kOrder; }
    void afterFrame() override;

    void add(SpriteAnimator* a) { animators_.push_back(a); }
    void remove(SpriteAnimator* a);

  private:
    std::vector<SpriteAnimator*>
        animators_;  // creation order; removed ones are nulled, then dropped
    bool dirty_ = false;
};

}  // namespace eng

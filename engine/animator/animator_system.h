#pragma once
// Updates every animator once per frame in the afterFrame phase (see animator.h for what one
// update does). Made on first use by the first SpriteAnimator; owned by the runtime.

#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/step_list.h"

namespace eng {

class SpriteAnimator;

class SpriteAnimatorSystem : public System {
  public:
    // Animators before tweens and movers, so a tween started by a state callback moves this frame.
    static constexpr int kOrder = -100;

    static SpriteAnimatorSystem& ensure();
    int order() const override { return kOrder; }
    void afterFrame() override;

    void add(SpriteAnimator* a) { animators_.add(a); }
    void remove(SpriteAnimator* a) { animators_.remove(a); }

  private:
    StepList<SpriteAnimator> animators_;  // creation order
};

}  // namespace eng

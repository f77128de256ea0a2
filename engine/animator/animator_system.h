#pragma once
// Updates every animator once per frame in the afterFrame phase (see animator.h for what one
// update does). Made on first use by the first Animator; owned by the runtime.

#include <vector>

#include "engine/core/runtime.h"

namespace eng {

class Animator;

class AnimatorSystem : public System {
public:
    // Animators before tweens and movers, so a tween started by a state callback moves this frame.
    static constexpr int kOrder = -100;

    static AnimatorSystem& ensure();
    int order() const override { return kOrder; }
    void afterFrame() override;

    void add(Animator* a) { animators_.push_back(a); }
    void remove(Animator* a);

private:
    std::vector<Animator*> animators_;  // creation order; removed ones are nulled, then dropped
    bool dirty_ = false;
};

}  // namespace eng

#include "engine/animator/animator_system.h"

#include <algorithm>

#include "engine/animator/animator.h"

namespace eng {

SpriteAnimatorSystem& SpriteAnimatorSystem::ensure() {
    Runtime& rt = runtime();
    if (auto* s = rt.system<SpriteAnimatorSystem>()) return *s;
    return *rt.ownSystem<SpriteAnimatorSystem>();
}

void SpriteAnimatorSystem::remove(SpriteAnimator* a) {
    for (auto& p : animators_)
        if (p == a) {
            p = nullptr;
            dirty_ = true;
        }
}

void SpriteAnimatorSystem::afterFrame() {
    const Clock& clock = gameClock();
    const float gameDt = clock.dt();
    const float realDt = std::min(clock.unscaledDt(), Clock::kMaxFrameStep);
    // Index loop: a state callback may create animators (appended, updated from next frame
    // once started) or remove them (nulled).
    for (size_t i = 0; i < animators_.size(); ++i) {
        SpriteAnimator* a = animators_[i];
        if (!a || !a->lifecycle().started || !a->isActiveAndEnabled()) continue;
        a->update(a->unscaledTime ? realDt : gameDt);
    }
    if (dirty_) {
        animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr),
                         animators_.end());
        dirty_ = false;
    }
}

}  // namespace eng

#include "engine/animator/animator_system.h"

#include <algorithm>

#include "engine/animator/animator.h"

namespace eng {

SpriteAnimatorSystem& SpriteAnimatorSystem::ensure() {
    return runtime().ensureSystem<SpriteAnimatorSystem>();
}

void SpriteAnimatorSystem::afterFrame() {
    const Clock& clock = gameClock();
    const float gameDt = clock.dt();
    const float realDt = std::min(clock.unscaledDt(), Clock::kMaxFrameStep);
    // A state callback may create animators (updated from next frame, once started) or
    // remove them.
    animators_.forEach([&](SpriteAnimator& a) {
        if (a.started() && a.isActiveAndEnabled()) a.update(a.unscaledTime ? realDt : gameDt);
    });
}

}  // namespace eng

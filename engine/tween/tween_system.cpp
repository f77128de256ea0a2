#include "engine/tween/tween_system.h"

#include <algorithm>

#include "engine/tween/path_mover.h"

namespace eng {

TweenSystem& TweenSystem::ensure() {
    return runtime().ensureSystem<TweenSystem>();
}

void TweenSystem::afterFrame() {
    const Clock& clock = gameClock();
    const double gameDt = clock.dt();
    const double realDt = std::min(clock.unscaledDt(), Clock::kMaxFrameStep);
    // Index loops: callbacks may start tweens (appended, run from this frame on) and movers.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<TweenState> s = tweens_[i];
        if (!s->alive()) continue;
        double dt = s->realTime ? realDt : gameDt;
        if (dt <= 0) continue;
        if (s->advance(dt) && s->onComplete) {
            auto fn = s->onComplete;  // the callback may kill or replace this tween
            fn();
        }
    }
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& s) { return !s->alive(); });

    movers_.forEach([&](PathMover& m) {
        if (!m.started() || !m.isActiveAndEnabled()) return;
        double dt = m.realTime ? realDt : gameDt;
        if (dt > 0) m.step(static_cast<float>(dt));
    });
}

}  // namespace eng

#include "engine/tween/tween_system.h"

#include <algorithm>

#include "engine/tween/path_mover.h"

namespace eng {

TweenSystem& TweenSystem::ensure() {
    Runtime& rt = runtime();
    if (auto* s = rt.system<TweenSystem>()) return *s;
    return *rt.ownSystem<TweenSystem>();
}

void TweenSystem::removeMover(PathMover* m) {
    for (auto& p : movers_)
        if (p == m) {
            p = nullptr;
            moversDirty_ = true;
        }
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

    for (size_t i = 0; i < movers_.size(); ++i) {
        PathMover* m = movers_[i];
        if (!m || !m->lifecycle().started || !m->isActiveAndEnabled()) continue;
        double dt = m->realTime ? realDt : gameDt;
        if (dt > 0) m->step(static_cast<float>(dt));
    }
    if (moversDirty_) {
        std::erase(movers_, nullptr);
        moversDirty_ = false;
    }
}

}  // namespace eng

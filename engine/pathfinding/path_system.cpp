#include "engine/pathfinding/path_system.h"

#include <algorithm>

#include "engine/pathfinding/path_follower.h"
#include "engine/pathfinding/path_target_setter.h"

namespace eng {

PathSystem& PathSystem::ensure() {
    Runtime& rt = Runtime::current();
    if (auto* s = rt.system<PathSystem>()) return *s;
    return *rt.ownSystem<PathSystem>();
}

void PathSystem::remove(PathFollower* f) {
    std::replace(followers_.begin(), followers_.end(), f, static_cast<PathFollower*>(nullptr));
}

void PathSystem::afterFrame() {
    float dt = Runtime::current().clock().frameDt();
    // Steps may make or end followers: only those present now run, by index.
    size_t count = followers_.size();
    for (size_t i = 0; i < count && i < followers_.size(); ++i) {
        PathFollower* f = followers_[i];
        if (!f || !f->isActiveAndEnabled()) continue;
        if (auto* setter = f->get<PathTargetSetter>()) setter->apply();
        f->step(dt);
    }
    followers_.erase(std::remove(followers_.begin(), followers_.end(), nullptr), followers_.end());
}

}  // namespace eng

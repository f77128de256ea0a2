#include "engine/pathfinding/path_system.h"

#include <algorithm>

#include "engine/pathfinding/path_follower.h"
#include "engine/pathfinding/path_target_setter.h"

namespace eng {

PathSystem& PathSystem::ensure() {
    return runtime().ensureSystem<PathSystem>();
}

void PathSystem::afterFrame() {
    float dt = Runtime::current().clock().frameDt();
    // Steps may make or end followers: only those present now run.
    followers_.forEachPresent([&](PathFollower& f) {
        if (!f.isActiveAndEnabled()) return;
        if (auto* setter = f.get<PathTargetSetter>()) setter->apply();
        f.step(dt);
    });
}

}  // namespace eng

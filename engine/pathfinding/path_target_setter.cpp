/*
 * Hands the target's current position to the follower, or does nothing when disabled or without a
 * target.
 */
#include "engine/pathfinding/path_target_setter.h"

#include "engine/pathfinding/path_follower.h"

namespace eng {

void PathTargetSetter::apply() {
    if (!isActiveAndEnabled() || !target) return;
    if (auto* follower = get<PathFollower>()) follower->setDestination(target->position2());
}

}  // namespace eng

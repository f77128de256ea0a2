/*
 * Registers the four path-finding components and hooks their part of the state dump, which is
 * added once however often this is called.
 */
#include "engine/pathfinding/pathfinding_classes.h"

#include "engine/pathfinding/path_follower.h"
#include "engine/pathfinding/path_grid.h"
#include "engine/pathfinding/path_search.h"
#include "engine/pathfinding/path_target_setter.h"

namespace eng {

void registerPathfindingClasses() {
    addPathfindingDump();
    registerComponent<PathFollower>();
    registerComponent<PathGrid>();
    registerComponent<PathSearch>();
    registerComponent<PathTargetSetter>();
}

}  // namespace eng

/*
 * Adds PathMover's dump, then registers PathMover as a component type.
 */
#include "engine/tween/tween_classes.h"

#include "engine/tween/path_mover.h"

namespace eng {

void registerTweenClasses() {
    addPathMoverDump();
    registerComponent<PathMover>();
}

}  // namespace eng

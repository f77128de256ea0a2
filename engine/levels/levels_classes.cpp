/*
 * Registers PathShape as a component, the single registration made here.
 */
#include "engine/levels/levels_classes.h"

#include "engine/core/path_shape.h"

namespace eng {

void registerLevelsClasses() {
    registerComponent<PathShape>();
}

}  // namespace eng

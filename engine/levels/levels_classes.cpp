#include "engine/levels/levels_classes.h"

#include "engine/levels/path_shape.h"

namespace eng {

void registerLevelsClasses() {
    registerComponent<PathShape>();
}

}  // namespace eng

/*
 * Makes the trigger logging component known to the engine's component registry.
 */
#include "engine/debug/debug_classes.h"

#include "engine/debug/trigger_logger.h"

namespace eng {

void registerDebugClasses() {
    registerComponent<TriggerLogger>();
}

}  // namespace eng

/*
 * Passes the module's registration on to the dump hook, which installs itself once however often
 * this runs.
 */
#include "game/progress/progress_classes.h"

namespace game {

void registerProgressClasses() {
    addPrefsDump();
}

}  // namespace game

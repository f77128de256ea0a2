/*
 * Registers the platform component classes with the engine for lookup by name. A new class of this
 * kind needs its own line here.
 */
#include "game/platforms/PlatformClasses.h"

#include "game/platforms/ArrowJump.h"
#include "game/platforms/FallingPlatform.h"
#include "game/platforms/FanWind.h"
#include "game/platforms/PlatformAutoMove.h"
#include "game/platforms/Trampoline.h"

namespace game {

void registerPlatformClasses() {
    eng::registerComponent<PlatformAutoMove>();
    eng::registerComponent<FallingPlatform>();
    eng::registerComponent<Trampoline>();
    eng::registerComponent<ArrowJump>();
    eng::registerComponent<FanWind>();
}

}  // namespace game

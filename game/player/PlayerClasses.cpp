/*
 * Registers the hero's component classes for lookup by name, along with one animator state
 * behaviour, which takes a separate registration call because it is not a Component.
 */
#include "game/player/PlayerClasses.h"

#include "game/player/BulletManager.h"
#include "game/player/PlayerDoubleJumpBehaviour.h"
#include "game/player/PlayerEffect.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerTrigger.h"
#include "game/player/SimpleBullet.h"

namespace game {

void registerPlayerClasses() {
    eng::registerComponent<BulletManager>();
    eng::registerStateBehaviour<PlayerDoubleJumpBehaviour>();
    eng::registerComponent<PlayerEffect>();
    eng::registerComponent<PlayerMovement>();
    eng::registerComponent<PlayerTrigger>();
    eng::registerComponent<SimpleBullet>();
}

}  // namespace game

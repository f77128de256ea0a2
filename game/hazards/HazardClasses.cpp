/*
 * Registers the hazard components and the rock head's two animator state behaviours with the
 * engine. Nothing is created here; a new hazard class needs its own line in registerHazardClasses
 * to be registered along with the others.
 */
#include "game/hazards/HazardClasses.h"

#include "game/hazards/EnemyFire.h"
#include "game/hazards/EnemyFireJump.h"
#include "game/hazards/RockHead.h"
#include "game/hazards/RockHeadBehaviours.h"
#include "game/hazards/Rotate.h"
#include "game/hazards/Saw.h"
#include "game/hazards/SpikedBall.h"

namespace game {

void registerHazardClasses() {
    eng::registerComponent<RockHead>();
    eng::registerComponent<SpikeHead>();
    eng::registerStateBehaviour<RockHeadHitBehaviour>();
    eng::registerStateBehaviour<RockHeadRunBehaviour>();
    eng::registerComponent<SpikedBall>();
    eng::registerComponent<Saw>();
    eng::registerComponent<Rotate>();
    eng::registerComponent<EnemyFire>();
    eng::registerComponent<EnemyFireJump>();
}

}  // namespace game

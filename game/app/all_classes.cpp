/*
 * Gathers the registration functions of the engine and game modules behind one call, so that a
 * program reading content needs no list of its own. It holds no state and registers nothing
 * directly; each module's function decides which classes it adds.
 */
#include "game/app/all_classes.h"

#include "engine/animator/animator_classes.h"
#include "engine/audio/audio_classes.h"
#include "engine/debug/debug_classes.h"
#include "engine/effects/effects_classes.h"
#include "engine/input/virtual_controls/virtual_controls_classes.h"
#include "engine/levels/levels_classes.h"
#include "engine/pathfinding/pathfinding_classes.h"
#include "engine/physics/physics_classes.h"
#include "engine/render/render_classes.h"
#include "engine/tween/tween_classes.h"
#include "engine/ui/ui_classes.h"
#include "game/ads/AdsClasses.h"
#include "game/bosses/BossClasses.h"
#include "game/camera/CameraClasses.h"
#include "game/enemies/EnemyClasses.h"
#include "game/hazards/HazardClasses.h"
#include "game/items/ItemClasses.h"
#include "game/level/LevelClasses.h"
#include "game/menus/MenuClasses.h"
#include "game/platforms/PlatformClasses.h"
#include "game/player/PlayerClasses.h"
#include "game/progress/progress_classes.h"
#include "game/sound/SoundClasses.h"
#include "game/ui/InterfaceClasses.h"

namespace game {

// Engine modules come first, then the game's. A new module needs its header included above and its
// call added here, otherwise this function leaves its classes out.
void registerAllClasses() {
    eng::registerPhysicsClasses();
    eng::registerRenderClasses();
    eng::registerUiClasses();
    eng::registerVirtualControlClasses();
    eng::registerAnimatorClasses();
    eng::registerTweenClasses();
    eng::registerEffectsClasses();
    eng::registerAudioClasses();
    eng::registerLevelsClasses();
    eng::registerPathfindingClasses();
    eng::registerDebugClasses();
    registerProgressClasses();
    registerSoundClasses();
    registerLevelClasses();
    registerEnemyClasses();
    registerPlayerClasses();
    registerItemClasses();
    registerPlatformClasses();
    registerHazardClasses();
    registerCameraClasses();
    registerInterfaceClasses();
    registerMenuClasses();
    // Brings in HouseVideoPlayer, the component that HouseVideoPlayer::ensure() looks for on the
    // object built from its recipe.
    registerAdsClasses();
    registerBossClasses();
}

}  // namespace game

/*
 * Registers the level's component classes by type. LevelCamera and LevelPanels are not among them,
 * because they are plain interfaces, found through whichever scene component implements them, and
 * not components themselves.
 */
#include "game/level/LevelClasses.h"

#include "game/level/CheckPoint.h"
#include "game/level/Door.h"
#include "game/level/FadingInGame.h"
#include "game/level/LevelManager.h"
#include "game/level/MyGameManager.h"
#include "game/level/WinEffect.h"
#include "game/level/World.h"

namespace game {

void registerLevelClasses() {
    eng::registerComponent<CheckPoint>();
    eng::registerComponent<Door>();
    eng::registerComponent<FadingInGame>();
    eng::registerComponent<LevelManager>();
    eng::registerComponent<MyGameManager>();
    eng::registerComponent<WinEffect>();
    eng::registerComponent<World>();
}

}  // namespace game

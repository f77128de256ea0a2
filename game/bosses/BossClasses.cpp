/*
 * Registers the bosses module's classes with the engine in one function that keeps no state and
 * has no branches. Components such as EnemyBoss go through registerComponent and the behaviours of
 * animator states through registerStateBehaviour, so a class added here needs the call that
 * matches its base.
 */
#include "game/bosses/BossClasses.h"

#include "game/bosses/Boss.h"
#include "game/bosses/BossSteps.h"
#include "game/bosses/EnemyBoss.h"
#include "game/bosses/GenHammer.h"
#include "game/bosses/HammerEnemy.h"
#include "game/bosses/TileMapManager.h"

namespace game {

void registerBossClasses() {
    eng::registerComponent<EnemyBoss>();
    eng::registerComponent<EnemyBossSound>();
    eng::registerComponent<HammerEnemy>();
    eng::registerComponent<GenHammer>();
    eng::registerComponent<TileMapManager>();
    eng::registerComponent<Boss>();
    eng::registerStateBehaviour<IdleBehavior>();
    eng::registerStateBehaviour<AttackFireBehavior>();
    eng::registerStateBehaviour<AttackHammerBehavior>();
    eng::registerStateBehaviour<BossClipCueBehaviour>();
    eng::registerStateBehaviour<BossHopBehaviour>();
    eng::registerStateBehaviour<BossJumpBattleintroBehavior>();
    eng::registerStateBehaviour<BossJumpBattleIdleBehavior>();
    eng::registerStateBehaviour<BossJumpBattleJumpBehavior>();
    eng::registerStateBehaviour<BossJumpBattleDeathBehavior>();
}

}  // namespace game

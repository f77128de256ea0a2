/*
 * Hands the enemy classes to the engine's registration templates, one call per class, in a single
 * straight run with no branches and no results to check. registerComponent takes the classes that
 * sit on scene objects, registerStateBehaviour those that sit on animator states, so a species
 * usually shows up as one component followed by its states. A class is passed only as a template
 * argument, which is why the headers have to be included above. The list keeps no
 * base-before-derived order, and a few entries interrupt the grouping.
 */
#include "game/enemies/EnemyClasses.h"

#include "game/enemies/AngryPigEnemy.h"
#include "game/enemies/BatEnemy.h"
#include "game/enemies/BeeEnemy.h"
#include "game/enemies/BeeUpDownEnemy.h"
#include "game/enemies/BlueBirdEnemy.h"
#include "game/enemies/BulletEnemy.h"
#include "game/enemies/BulletEnemyCommond.h"
#include "game/enemies/BunnyEnemy.h"
#include "game/enemies/ChameleonEnemy.h"
#include "game/enemies/ChickenEnemy.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyCommond.h"
#include "game/enemies/EnemyGen.h"
#include "game/enemies/EnemyRino.h"
#include "game/enemies/EnemyTemplate.h"
#include "game/enemies/Entity.h"
#include "game/enemies/EntityDataATypeObject.h"
#include "game/enemies/FastRunEnemy.h"
#include "game/enemies/FatBirdEnemy.h"
#include "game/enemies/GhostEnemy.h"
#include "game/enemies/MushRoomEnemy.h"
#include "game/enemies/PlantEnemy.h"
#include "game/enemies/RadishEnemy.h"
#include "game/enemies/RockEnemy.h"
#include "game/enemies/SharedEnemyBehaviours.h"
#include "game/enemies/SlimeEnemy.h"
#include "game/enemies/SnailEnemy.h"
#include "game/enemies/SpiderEnemy.h"
#include "game/enemies/TrunkEnemy.h"
#include "game/enemies/TurtleEnemy.h"
#include "game/enemies/UpDownMotion.h"
#include "game/enemies/WormUpDownEnemy.h"

namespace game {

// The base of a class decides which template it takes: ChameleonEnemy descends from Entity and
// goes through registerComponent, while ChameleonRunBehaviour descends from a state behaviour and
// goes through the other. A class with an empty body, such as ChameleonHitBehaviour, still has its
// own line, because registering a base does not name the derived type.
void registerEnemyClasses() {
    // A new species adds its Entity subclass and each of its state behaviours here, one line each.
    eng::registerComponent<AngryPigEnemy>();
    eng::registerStateBehaviour<AngryPigRunBehaviour>();
    eng::registerStateBehaviour<AngryPigIDEBehaviour>();
    eng::registerStateBehaviour<AngryPigHitBehaviour>();
    // EnemyGen looks for this component on the copies it releases and sets their
    // m_DistanceBeginAttack to 20; a copy without it is released unchanged.
    eng::registerComponent<BatEnemy>();
    eng::registerStateBehaviour<BatIDEBehaviour>();
    eng::registerStateBehaviour<BatBeginAttackBehaviour>();
    eng::registerStateBehaviour<BatAttackBehavior>();
    eng::registerStateBehaviour<BatFindPlayerBehaviour>();
    eng::registerStateBehaviour<BatFlyBackBehaviour>();
    eng::registerStateBehaviour<BatHitBehaviour>();
    eng::registerComponent<BeeEnemy>();
    eng::registerStateBehaviour<BeeIDEBehaviour>();
    eng::registerStateBehaviour<BeeAttackBehavior>();
    eng::registerStateBehaviour<BeeHitBehaviour>();
    eng::registerComponent<BeeUpDownEnemy>();
    eng::registerStateBehaviour<BeeUpDownIDEBehaviour>();
    eng::registerStateBehaviour<BeeUpDownFlyBehavior>();
    eng::registerStateBehaviour<BeeUpDownHitBehaviour>();
    eng::registerComponent<BlueBirdEnemy>();
    eng::registerStateBehaviour<BlueBirdIDEBehaviour>();
    eng::registerStateBehaviour<BlueBirdFlyBehavior>();
    eng::registerStateBehaviour<BlueBirdHitBehaviour>();
    eng::registerComponent<BunnyEnemy>();
    eng::registerStateBehaviour<BunnyRunBehaviour>();
    eng::registerStateBehaviour<BunnyJumpBehaviour>();
    eng::registerStateBehaviour<BunnyIDEBehaviour>();
    eng::registerStateBehaviour<BunnyHitBehaviour>();
    eng::registerStateBehaviour<BunnyHitWallBehaviour>();
    // Six components follow one another here, up to SlimeBullet, with no states between them. The
    // last four have no header of their own name above; their declarations arrive through the
    // other includes.
    eng::registerComponent<BulletEnemy>();
    eng::registerComponent<BulletEnemyCommond>();
    eng::registerComponent<PlantBulletEnemy>();
    eng::registerComponent<TrunktBulletEnemy>();
    eng::registerComponent<BeeBulletEnemy>();
    eng::registerComponent<SlimeBullet>();
    // Registered well ahead of its base Entity. The same holds for its run, attack and idle
    // states, whose base EnemyStateBehaviour comes much further down.
    eng::registerComponent<ChameleonEnemy>();
    eng::registerStateBehaviour<ChameleonRunBehaviour>();
    eng::registerStateBehaviour<ChameleonAttackBehaviour>();
    eng::registerStateBehaviour<ChameleonIDEBehaviour>();
    eng::registerStateBehaviour<ChameleonHitBehaviour>();
    eng::registerComponent<ChickenEnemy>();
    eng::registerStateBehaviour<ChickenIDEBehaviour>();
    // Spelled without the u, as the class is declared, while ChameleonAttackBehaviour has it. The
    // two spellings are mixed through the list, so copy the name from the header.
    eng::registerStateBehaviour<ChickenAttackBehavior>();
    // Adds nothing to FindPlayerBehaviour but is a type of its own, so it is listed here as well
    // as the shared one below.
    eng::registerStateBehaviour<ChickenFindPlayerBehaviour>();
    eng::registerStateBehaviour<ChickenHitBehaviour>();
    // Derives straight from eng::Component, not from Entity, and has no state behaviours: walking,
    // turning and dying run in its own methods, and the animator is only given the parameters
    // "ENEMY_TYPE" and "IsDie".
    eng::registerComponent<Enemy>();
    // Has no states under its own name. It relies on the shared behaviours registered further
    // down, so changing those entries affects this enemy too.
    eng::registerComponent<EnemyCommond>();
    // A plain component that drives itself from onFrame; what it releases is copied from its
    // prototype list, not chosen by this registration.
    eng::registerComponent<EnemyGen>();
    // The states of this enemy start with Rino, not EnemyRino, so a search for the component's
    // name does not find them.
    eng::registerComponent<EnemyRino>();
    eng::registerStateBehaviour<RinoRunBehaviour>();
    eng::registerStateBehaviour<RinoWaitingAttackBehaviour>();
    eng::registerStateBehaviour<RinoAttackBehavior>();
    eng::registerStateBehaviour<RinoHitWallBehaviour>();
    eng::registerStateBehaviour<RinoFindPlayerBehaviour>();
    eng::registerStateBehaviour<RinoIDEBehaviour>();
    eng::registerStateBehaviour<RinoHitBehaviour>();
    // The base of ChameleonEnemy, ChickenEnemy and EnemyCommond is also registered as a component
    // in its own right.
    eng::registerComponent<Entity>();
    eng::registerComponent<EntityDataATypeObject>();
    eng::registerComponent<FastRunEnemy>();
    eng::registerStateBehaviour<FastRunRunBehaviour>();
    eng::registerStateBehaviour<FastRunIDEBehaviour>();
    eng::registerStateBehaviour<FastRunHitBehaviour>();
    eng::registerComponent<FatBirdEnemy>();
    eng::registerStateBehaviour<FatBirdFlyInSkyBehaviour>();
    eng::registerStateBehaviour<FatBirdWaitingAttackBehaviour>();
    eng::registerStateBehaviour<FatBirdAttackBehavior>();
    eng::registerStateBehaviour<FatBirdIDEBehaviour>();
    eng::registerStateBehaviour<FatBirdRunBehaviour>();
    eng::registerStateBehaviour<FatBirdHitWallBehaviour>();
    eng::registerStateBehaviour<FatBirdHitBehaviour>();
    eng::registerComponent<GhostEnemy>();
    eng::registerStateBehaviour<GhostRunBehaviour>();
    eng::registerStateBehaviour<GhostDisappearBehaviour>();
    eng::registerStateBehaviour<GhostNoneBehaviour>();
    eng::registerStateBehaviour<GhostAppearBehaviour>();
    eng::registerStateBehaviour<GhostIDEBehaviour>();
    eng::registerStateBehaviour<GhostHitBehaviour>();
    eng::registerComponent<MushRoomEnemy>();
    eng::registerStateBehaviour<MushRoomRunBehaviour>();
    eng::registerStateBehaviour<MushRoomIDEBehaviour>();
    eng::registerStateBehaviour<MushRoomHitBehaviour>();
    eng::registerComponent<PlantEnemy>();
    // Listed among the plant's states although its name carries no species; it has no header of
    // its own name above either.
    eng::registerStateBehaviour<ShooterStateBehaviour>();
    eng::registerStateBehaviour<PlantFindPlayerBehaviour>();
    eng::registerStateBehaviour<PlantWaitingAttackBehaviour>();
    eng::registerStateBehaviour<PlantAttackBehavior>();
    eng::registerStateBehaviour<PlantIDEBehaviour>();
    eng::registerStateBehaviour<PlantHitBehaviour>();
    eng::registerComponent<RadishEnemy>();
    eng::registerStateBehaviour<RadishFlyBehaviour>();
    eng::registerStateBehaviour<RadishHitBehaviour>();
    eng::registerStateBehaviour<RadishRunBehaviour>();
    eng::registerStateBehaviour<RadishIDEBehaviour>();
    eng::registerComponent<RockEnemy>();
    eng::registerStateBehaviour<RockRunBehaviour>();
    eng::registerStateBehaviour<RockIDEBehaviour>();
    eng::registerStateBehaviour<RockHitBehaviour>();
    // The nine entries from here to FindPlayerBehaviour name no species. Some also serve as bases:
    // EnemyStateBehaviour for three of the chameleon's states, FindPlayerBehaviour for the
    // chicken's look around. A change to one of those reaches the derived states as well.
    eng::registerStateBehaviour<IDEBehaviour>();
    eng::registerStateBehaviour<HitBehaviour>();
    eng::registerStateBehaviour<RecoverAfterHitBehaviour>();
    eng::registerStateBehaviour<EnemyStateBehaviour>();
    eng::registerStateBehaviour<RunBehaviour>();
    eng::registerStateBehaviour<WaitingAttackBehaviour>();
    eng::registerStateBehaviour<AttackBehavior>();
    eng::registerStateBehaviour<HitWallBehaviour>();
    eng::registerStateBehaviour<FindPlayerBehaviour>();
    eng::registerComponent<SlimeEnemy>();
    eng::registerStateBehaviour<SlimeRunBehaviour>();
    eng::registerStateBehaviour<SlimeIDEBehaviour>();
    eng::registerStateBehaviour<SlimeHitBehaviour>();
    eng::registerComponent<SnailEnemy>();
    eng::registerStateBehaviour<SnailRunBehaviour>();
    eng::registerStateBehaviour<SnailHitBehaviour>();
    eng::registerStateBehaviour<SnailFreezeBehaviour>();
    eng::registerStateBehaviour<SnailRollBehaviour>();
    eng::registerStateBehaviour<SnailHitWallBehaviour>();
    eng::registerComponent<SpiderEnemy>();
    eng::registerStateBehaviour<SpiderRunBehaviour>();
    eng::registerStateBehaviour<SpiderIDEBehaviour>();
    eng::registerStateBehaviour<SpiderHitBehaviour>();
    eng::registerComponent<TrunkEnemy>();
    eng::registerStateBehaviour<TrunkRunBehaviour>();
    eng::registerStateBehaviour<TrunkWaitingAttackBehaviour>();
    eng::registerStateBehaviour<TrunkAttackBehavior>();
    eng::registerStateBehaviour<TrunkIDEBehaviour>();
    eng::registerStateBehaviour<TrunkFindPlayerBehaviour>();
    eng::registerStateBehaviour<TrunkHitWallBehaviour>();
    eng::registerStateBehaviour<TrunkHitBehaviour>();
    eng::registerComponent<TurtleEnemy>();
    // This component splits the turtle's group: the four states after it are named for the turtle,
    // not for the template.
    eng::registerComponent<EnemyTemplate>();
    eng::registerStateBehaviour<TurtleRunBehaviour>();
    eng::registerStateBehaviour<TurtleHitBehaviour>();
    eng::registerStateBehaviour<TurtleFreezeBehaviour>();
    eng::registerStateBehaviour<TurtleRollBehaviour>();
    // A component with no states after it; the next line already opens the worm's group.
    eng::registerComponent<UpDownMotion>();
    eng::registerComponent<WormUpDownEnemy>();
    eng::registerStateBehaviour<WormUpDownRunBehaviour>();
    eng::registerStateBehaviour<WormUpDownIDEBehaviour>();
    eng::registerStateBehaviour<WormUpDownHitBehaviour>();
}

}  // namespace game

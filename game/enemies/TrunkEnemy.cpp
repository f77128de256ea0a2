/*
 * Patrols, and fires at most one shot per entry into the attack state. The wind-up asks for the
 * attack on entry, the attack shoots and asks for the idle state, and idle asks for the patrol.
 * The overrides run the base onStateEnter before they use the enemy.
 */
#include "game/enemies/TrunkEnemy.h"

#include <cmath>

#include "game/enemies/EnemySteps.h"

void TrunkEnemy::onStart() {
    init();
    isActive = false;
    MysetParamAnim("IsRun");
}

void TrunkRunBehaviour::onStateUpdate(eng::SpriteAnimator&) {
    if (!enemy) return;
    Entity& e = *enemy;
    e.DoChecks();
    // every ledge turns it: IsFallGround plays no part
    if (e.isDetectingWall || !e.isDectectingLedge || e.isDetectingTrap) e.Flip();
    if (e.isPlayerInMinAgroRange) e.MysetParamAnim("IsWaitingAttack");
    enemy_steps::moveAlongRight(e, e.data().Speed * float(e.facingDirection));
}

void TrunkWaitingAttackBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    ShooterStateBehaviour::onStateEnter(animator);
    if (enemy) enemy->MysetParamAnim("IsAttack");
}

void TrunkAttackBehavior::onStateEnter(eng::SpriteAnimator& animator) {
    ShooterStateBehaviour::onStateEnter(animator);
    auto* trunk = animator.object().get<TrunkEnemy>();
    if (!trunk) return;
    if (eng::SceneObject* shot = shooter_steps::shoot(*trunk, trunk->bullet)) {
        eng::Vec3 s = shot->localScale();
        // The absolute value drops the shot's own sign, so the facing alone decides the mirroring:
        // an x of -2 becomes 2 when facing +1 and stays -2 when facing -1.
        s.x = std::abs(s.x) * float(trunk->facingDirection);
        shot->setLocalScale(s);
    }
    // Asked for even when no shot came out, so a failed shot does not hold up the cycle.
    trunk->MysetParamAnim("IsIDE");
}

void TrunkAttackBehavior::onStateUpdate(eng::SpriteAnimator&) {
    if (!enemy || enemy->isDie) return;
    Entity& e = *enemy;
    e.DoChecks();
    if (!e.isDectectingLedge) {
        e.MysetParamAnim("IsFindEnemy");
        e.Flip();
    }
    if (e.isDetectingWall || e.isDetectingTrap) e.Flip();
}

void TrunkIDEBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    ShooterStateBehaviour::onStateEnter(animator);
    if (enemy) enemy->MysetParamAnim("IsRun");
}

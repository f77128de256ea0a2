/*
 * Steers a generic enemy from its animator states. Entering a state fetches the enemy, so the
 * overrides of onStateEnter call the base first. On updates, DoChecks runs before the sensor flags
 * are read, MysetParamAnim asks for the next state, and a patrol or charge then moves the enemy
 * along its facing. Flags and facing live in the Entity and carry over between states, while
 * charge speed and turn count restart on entry.
 */
#include "game/enemies/SharedEnemyBehaviours.h"

#include <algorithm>

#include "game/enemies/EnemyServices.h"
#include "game/enemies/EnemySteps.h"

void RecoverAfterHitBehaviour::onStateUpdate(eng::SpriteAnimator& animator) {
    Entity* e = animator.object().get<Entity>();
    if (!e || e->isDie || animator.normalizedTime() < 1) return;
    e->MysetParamAnim(next);
}

void EnemyStateBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    enemy = animator.object().get<Entity>();
}

void RunBehaviour::onStateUpdate(eng::SpriteAnimator&) {
    if (!enemy) return;
    Entity& e = *enemy;
    e.DoChecks();
    if (enemy_steps::standardTurnRule(e)) e.Flip();
    if (e.isPlayerInMinAgroRange) e.MysetParamAnim("IsWaitingAttack");
    // The facing is read after the possible Flip, so this step already goes the new way.
    enemy_steps::moveAlongRight(e, e.data().Speed * float(e.facingDirection));
}

void WaitingAttackBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    EnemyStateBehaviour::onStateEnter(animator);
    if (enemy) enemy->MysetParamAnim("IsAttack");
}

void AttackBehavior::onStateEnter(eng::SpriteAnimator& animator) {
    EnemyStateBehaviour::onStateEnter(animator);
    speed = 0;
}

void AttackBehavior::onStateUpdate(eng::SpriteAnimator&) {
    if (!enemy || enemy->isDie) return;
    Entity& e = *enemy;
    e.DoChecks();
    float top = e.data().Speed;
    // With Speed 2 and frames of 0.1 s, each frame adds 0.1 * 2 * 2 = 0.4, so the cap of 2 is
    // reached after five frames.
    speed = std::min(speed + enemy_services::frameTime() * top * kAcceleration, top);
    if (!e.IsFallGround && !e.isDectectingLedge) {
        e.MysetParamAnim("IsAttack");
        e.Flip();
    }
    // Tested after the ledge, so the wall's request is the later one when both hold.
    if (e.isDetectingWall) e.MysetParamAnim("IsHitWall");
    enemy_steps::moveAlongRight(e, speed * float(e.facingDirection) * kChargeFactor);
}

void HitWallBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    EnemyStateBehaviour::onStateEnter(animator);
    if (!enemy) return;
    enemy->MysetParamAnim("IsFindEnemy");
    if (enemy->rb) enemy->rb->setVelocity({-kHop.x * float(enemy->facingDirection), kHop.y});
}

void HitWallBehaviour::onStateExit(eng::SpriteAnimator&) {
    if (enemy && enemy->rb) enemy->rb->setVelocity({0, 0});
}

void FindPlayerBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    EnemyStateBehaviour::onStateEnter(animator);
    isAllTurnsDone = false;
    isAllTurnsTimeDone = false;
    lastTurnTime = enemy_services::gameTime();
    amountOfTurnsDone = 0;
}

void FindPlayerBehaviour::onStateUpdate(eng::SpriteAnimator&) {
    if (!enemy) return;
    Entity& e = *enemy;
    e.DoChecks();
    double now = enemy_services::gameTime();
    if (e.isPlayerInMinAgroRange) {
        e.MysetParamAnim("IsWaitingAttack");
    } else {
        if (now >= lastTurnTime + timeBetweenTurns && !isAllTurnsDone) {
            e.Flip();
            lastTurnTime = now;
            ++amountOfTurnsDone;
        }
        // With the default fields and entry at 10 s, the turns fall at about 10.5, 11 and 11.5 s,
        // and the third asks for the patrol here.
        if (amountOfTurnsDone >= amountOfTurns) {
            e.MysetParamAnim("IsRun");
            isAllTurnsDone = true;
        }
    }
    if (now >= lastTurnTime + timeBetweenTurns && isAllTurnsDone) {
        e.MysetParamAnim("IsRun");
        isAllTurnsTimeDone = true;
    }
}

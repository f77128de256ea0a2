/*
 * Runs the rhino's patrol and charge from its animator states. An update first refreshes the
 * sensor flags through DoChecks, then picks a turn or a new state from them, and moves last. The
 * charge keeps its own speed, which starts again from zero on entry.
 */
#include "game/enemies/EnemyRino.h"

#include <algorithm>

#include "game/enemies/EnemyServices.h"
#include "game/enemies/EnemySteps.h"
#include "game/sound/GameClips.h"

namespace {
constexpr GameClip kWallThud = GameClip::BrickStone;
}  // namespace

void EnemyRino::onStart() {
    init();
    isActive = false;
    MysetParamAnim("IsRun");
}

void RinoRunBehaviour::onStateUpdate(eng::SpriteAnimator&) {
    if (!enemy || enemy_steps::waitUntilSeen(*enemy)) return;
    Entity& e = *enemy;
    e.DoChecks();
    if (e.isDetectingWall || !e.isDectectingLedge) e.Flip();
    if (e.isPlayerInMinAgroRange) e.MysetParamAnim("IsWaitingAttack");
    enemy_steps::moveAlongRight(e, e.data().Speed * float(e.facingDirection));
}

void RinoAttackBehavior::onStateEnter(eng::SpriteAnimator& animator) {
    EnemyStateBehaviour::onStateEnter(animator);
    speed = 0;
}

void RinoAttackBehavior::onStateUpdate(eng::SpriteAnimator&) {
    if (!enemy || enemy->isDie) return;
    Entity& e = *enemy;
    e.DoChecks();
    const float top = e.data().Speed;
    // Gains twice Speed per second up to Speed, so the ramp lasts 0.5 s. With Speed 2 the value
    // stops at 2 and the move below runs at 8 units per second.
    speed = std::min(speed + enemy_services::frameTime() * top * kAcceleration, top);
    // a ledge ends the charge whatever the record says: turn and look around
    if (!e.isDectectingLedge) {
        e.MysetParamAnim("IsFindEnemy");
        e.Flip();
    }
    // Tested after the ledge, so when both hold in one frame the wall state replaces the
    // look-around.
    if (e.isDetectingWall) e.MysetParamAnim("IsHitWall");
    enemy_steps::moveAlongRight(e, speed * float(e.facingDirection) * kChargeFactor);
}

void RinoHitWallBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    HitWallBehaviour::onStateEnter(animator);
    if (enemy) playClip(kWallThud);
}

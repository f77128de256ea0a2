/*
 * Runs the chicken as two animator states that hand over to each other through MysetParamAnim.
 * Idle waits until the chicken has been seen, then watches for the hero; sight of the hero starts
 * the attack, and a ledge or wall leads back to idle. Both updates call DoChecks before they read
 * the wall, ledge and sight flags.
 */
#include "game/enemies/ChickenEnemy.h"

#include <algorithm>

#include "game/enemies/EnemyServices.h"
#include "game/enemies/EnemySteps.h"

void ChickenEnemy::onStart() {
    init();
    isActive = false;
    MysetParamAnim("IsIDE");
}

// With right() at (1, 0) and facingDirection -1, the first ray runs toward -x and the second
// toward +x. Without a playerCheck nobody is seen.
std::optional<eng::RayHit> ChickenEnemy::CheckPlayerInMinAgroRangeNew() {
    if (!playerCheck) return std::nullopt;
    const eng::Vec2 from = playerCheck->position2();
    const eng::Vec2 ahead = object().right() * float(facingDirection);
    const float reach = data().minAgroDistance;
    if (auto hit = eng::Physics::raycast(from, ahead, reach, data().whatIsPlayer)) return hit;
    return eng::Physics::raycast(from, -ahead, reach, data().whatIsPlayer);
}

bool ChickenEnemy::CheckPlayerInMinAgroRange() {
    return CheckPlayerInMinAgroRangeNew().has_value();
}

void ChickenIDEBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    enemy = animator.object().get<ChickenEnemy>();
}

void ChickenIDEBehaviour::onStateUpdate(eng::SpriteAnimator&) {
    if (!enemy || enemy_steps::waitUntilSeen(*enemy)) return;
    ChickenEnemy& c = *enemy;
    c.DoChecks();
    if (c.isDetectingWall || !c.isDectectingLedge || c.isDetectingTrap) c.Flip();
    if (c.isPlayerInMinAgroRange) c.MysetParamAnim("IsAttack");
}

void ChickenAttackBehavior::onStateEnter(eng::SpriteAnimator& animator) {
    enemy = animator.object().get<ChickenEnemy>();
    speed = 0;
}

void ChickenAttackBehavior::onStateUpdate(eng::SpriteAnimator&) {
    if (!enemy || enemy->isDie) return;
    ChickenEnemy& c = *enemy;
    c.DoChecks();
    const float top = c.data().Speed;
    // With Speed 2 this gains 4 per second and caps at 2 after 0.5 s; kDashFactor then makes the
    // dash 10.
    speed = std::min(speed + enemy_services::frameTime() * top * kAcceleration, top);
    // face the hero, whichever side it is on
    if (c.isPlayerInMinAgroRange)
        if (auto hit = c.CheckPlayerInMinAgroRangeNew(); hit && hit->object)
            c.Flip(hit->object->position().x < c.object().position().x);
    // a ledge ends the dash, turned away from it; so does a wall
    if (!c.isDectectingLedge) {
        c.MysetParamAnim("IsIDE");
        c.Flip();
    }
    // No flip here: the idle update turns the chicken if its own check still finds the wall.
    if (c.isDetectingWall) c.MysetParamAnim("IsIDE");
    enemy_steps::moveAlongRight(c, speed * float(c.facingDirection) * kDashFactor);
}

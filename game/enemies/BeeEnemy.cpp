/*
 * Flies the bee along an ellipse computed from an angle and drops stingers from its animation
 * graph. The idle and attack behaviours each request the other's state on entry, which keeps the
 * cycle going, and leaving the attack calls dropStinger. Flight and attack share no state, so
 * neither waits for the other.
 */
#include "game/enemies/BeeEnemy.h"

#include <cmath>

#include "game/enemies/BulletEnemyCommond.h"
#include "game/enemies/EnemyServices.h"
#include "game/enemies/FlyerFamily.h"
#include "game/enemies/FlyerSensors.h"

void BeeEnemy::onStart() {
    startingPosition = object().position();
    maxDistanceFromStart = kHalfWidth;
    init();
    isActive = false;
    MysetParamAnim("IsIDE");
}

void BeeEnemy::onFrame() {
    // The base runs first, so the ellipse has the last word on a living bee's position.
    Entity::onFrame();
    if (!isDie) UpdateMMove();
}

void BeeEnemy::UpdateMMove() {
    const eng::Vec3 p = object().position();
    // Placed from the centre and angle rather than by adding steps, so errors do not build up.
    // Angle 0 is 1.5 to the right of the start; a quarter turn is 0.75 above it.
    object().setPosition(
        eng::Vec3(startingPosition.x + std::cos(angle) * maxDistanceFromStart,
                  startingPosition.y + std::sin(angle) * maxDistanceFromStart * kHeightRatio, p.z));
    // A full lap takes 2π / 1.5, about 4.2 seconds.
    angle += kAngularSpeed * enemy_services::frameTime();
}

bool BeeEnemy::CheckPlayerInMinAgroRange() {
    return enemy_steps::heroBelow(*this, data().minAgroDistance);
}
bool BeeEnemy::CheckPlayerInMaxAgroRange() {
    return enemy_steps::heroBelow(*this, data().maxAgroDistance);
}
bool BeeEnemy::CheckPlayerInCloseRangeAction() {
    return enemy_steps::heroBelow(*this, data().closeRangeActionDistance);
}

void BeeEnemy::MysetParamAnim(const std::string& namstace) {
    for (const char* name : enemy_steps::kSmallFlyerFamily) setAnimBool(name, false);
    setAnimBool(namstace, true);
    setDust(namstace);
}

BulletEnemyCommond* BeeEnemy::dropStinger() {
    BulletEnemyCommond* stinger = BulletEnemyCommond::spawn(bullet, object().position2());
    // Made inside the bee: it must not stop on the bee's own box.
    if (stinger) stinger->leaveFrom(object());
    return stinger;
}

void BeeIDEBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    if (auto* bee = animator.object().get<BeeEnemy>()) bee->MysetParamAnim("IsAttack");
}

void BeeAttackBehavior::onStateEnter(eng::SpriteAnimator& animator) {
    if (auto* bee = animator.object().get<BeeEnemy>()) bee->MysetParamAnim("IsIDE");
}

void BeeAttackBehavior::onStateExit(eng::SpriteAnimator& animator) {
    // Tied to the exit, so each pass through the attack drops one stinger however long it played.
    if (auto* bee = animator.object().get<BeeEnemy>()) bee->dropStinger();
}

void BeeHitBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    if (auto* bee = animator.object().get<BeeEnemy>())
        if (bee->rb) bee->rb->setGravityScale(1);
}

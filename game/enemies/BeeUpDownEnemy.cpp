/*
 * Bobs a bee on a sine wave and starts a new centre after a wall. Idle and flight hand over to
 * each other through animator flags: idle asks for "IsAttack" as soon as it is entered, and flight
 * asks for "IsIDE" at a wall. Flight writes the position directly, while idle lifts the body by
 * velocity, measured against the start position stored in onStart.
 */
#include "game/enemies/BeeUpDownEnemy.h"

#include <cmath>
#include <numbers>

#include "game/enemies/EnemyServices.h"
#include "game/enemies/EnemySteps.h"
#include "game/enemies/FlyerFamily.h"
#include "game/enemies/FlyerSensors.h"

void BeeUpDownEnemy::onStart() {
    startingPosition = object().position();
    init();
    isActive = false;
    MysetParamAnim("IsIDE");
}

bool BeeUpDownEnemy::CheckPlayerInMinAgroRange() {
    return enemy_steps::heroBelow(*this, data().minAgroDistance);
}
bool BeeUpDownEnemy::CheckPlayerInMaxAgroRange() {
    return enemy_steps::heroBelow(*this, data().maxAgroDistance);
}
bool BeeUpDownEnemy::CheckPlayerInCloseRangeAction() {
    return enemy_steps::heroBelow(*this, data().closeRangeActionDistance);
}

void BeeUpDownEnemy::MysetParamAnim(const std::string& namstace) {
    for (const char* name : enemy_steps::kSmallFlyerFamily) setAnimBool(name, false);
    setAnimBool(namstace, true);
    setDust(namstace);
}

void BeeUpDownIDEBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    if (auto* bee = animator.object().get<BeeUpDownEnemy>()) bee->MysetParamAnim("IsAttack");
}

void BeeUpDownIDEBehaviour::onStateUpdate(eng::SpriteAnimator& animator) {
    auto* bee = animator.object().get<BeeUpDownEnemy>();
    if (bee && bee->rb && bee->object().position().y < bee->startingPosition.y)
        bee->rb->setVelocity({0, kLiftSpeed});
}

void BeeUpDownFlyBehavior::onStateEnter(eng::SpriteAnimator& animator) {
    enemy = animator.object().get<BeeUpDownEnemy>();
    posBegin = animator.object().position();
}

void BeeUpDownFlyBehavior::onStateUpdate(eng::SpriteAnimator&) {
    // Counted before the wait check, so time spent unseen also advances the wave.
    timePlay += enemy_services::frameTime();
    if (!enemy || enemy_steps::waitUntilSeen(*enemy)) return;
    BeeUpDownEnemy& bee = *enemy;
    if (bee.CheckWall()) bee.MysetParamAnim("IsIDE");
    // With MaxHeight 1 and MaxTimeMove 2, the bee is 1 unit up at 1 s, back at the centre at 2 s
    // and 1 unit down at 3 s. Zero or less becomes 1, which avoids dividing by zero.
    const float halfPeriod = bee.MaxTimeMove > 0 ? bee.MaxTimeMove : 1.f;
    bee.object().setPosition(eng::Vec3(
        posBegin.x,
        posBegin.y + bee.MaxHeight * std::sin(timePlay * std::numbers::pi_v<float> / halfPeriod),
        posBegin.z));
}

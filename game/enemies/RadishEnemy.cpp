#include "game/enemies/RadishEnemy.h"

#include <cmath>

#include "game/enemies/EnemyServices.h"
#include "game/enemies/EnemySteps.h"

namespace {
constexpr const char* kRadishFamily[] = {"IsIDE", "IsDie", "IsHit", "IsFly"};
}  // namespace

void RadishEnemy::onStart() {
    startingPosition = object().position();
    maxDistanceFromStart = kHalfWidth;
    Entity::onStart();
    MysetParamAnim("IsFly");
}

void RadishEnemy::getAttack(int dame) {
    currentHealth -= dame;
    if (currentHealth <= 0)
        Die();
    else
        MysetParamAnim("IsHit");
}

void RadishEnemy::MysetParamAnim(const std::string& namstace) {
    for (const char* name : kRadishFamily) setAnimBool(name, false);
    setAnimBool(namstace, true);
    setDust(namstace);
}

void RadishEnemy::UpdateMMove() {
    if (isDie) return;
    const eng::Vec3 p = object().position();
    object().setPosition(
        eng::Vec3(startingPosition.x + std::cos(angle) * maxDistanceFromStart,
                  startingPosition.y + std::sin(angle) * maxDistanceFromStart * kHeightRatio, p.z));
    angle += enemy_services::frameTime() * kAngularSpeed;
    changDirectioninFly();
}

void RadishEnemy::changDirectioninFly() {
    const float c = std::cos(angle);
    if ((c > 0 && facingDirection == 1) || (c <= 0 && facingDirection == -1)) Flip();
}

void RadishFlyBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    enemy = animator.object().get<RadishEnemy>();
}

void RadishFlyBehaviour::onStateUpdate(eng::SpriteAnimator&) {
    if (enemy) enemy->UpdateMMove();
}

void RadishHitBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    auto* radish = animator.object().get<RadishEnemy>();
    // A dead radish falls away under its death's own gravity, in its hurt pose.
    if (!radish || radish->isDie) return;
    if (radish->rb) radish->rb->setGravityScale(kFallGravityScale);
    radish->MysetParamAnim("IsRun");
}

void RadishRunBehaviour::onStateUpdate(eng::SpriteAnimator&) {
    if (!enemy || enemy->isDie) return;
    enemy_steps::patrolStep(*enemy);
}

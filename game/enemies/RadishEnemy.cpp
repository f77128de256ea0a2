#include "game/enemies/RadishEnemy.h"

#include <cmath>

#include "engine/physics/queries.h"
#include "game/enemies/EnemyServices.h"
#include "game/enemies/EnemySteps.h"

namespace {
constexpr const char* kRadishFamily[] = {"IsIDE", "IsDie", "IsHit", "IsFly"};
}  // namespace

void RadishEnemy::onStart() {
    startingPosition = object().position();
    maxDistanceFromStart = kHalfWidth;
    Entity::onStart();
    liftOffTheFloor();
    MysetParamAnim("IsFly");
}

void RadishEnemy::liftOffTheFloor() {
    // Placed standing on the floor, the low half of the ellipse would run through it: the
    // ellipse is raised until its lowest point (the feet, at the centre's x) clears the floor.
    const float drop = maxDistanceFromStart * kHeightRatio;
    const eng::Vec2 from{startingPosition.x, startingPosition.y + kFloorProbeLift};
    auto floor = eng::Physics::raycast(from, {0, -1}, kFloorProbeLift + drop, data().whatIsGround);
    if (!floor) return;
    startingPosition.y = floor->point.y + drop;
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

/*
 * Keeps a bird near its starting height by giving its body a new velocity whenever it has sunk
 * below it. Flight asks for "IsIDE" at a wall; idle asks for "IsAttack" on entry and turns the
 * bird on exit. Both states measure height against the position stored in onStart.
 */
#include "game/enemies/BlueBirdEnemy.h"

#include "game/enemies/EnemySteps.h"
#include "game/enemies/FlyerFamily.h"
#include "game/enemies/FlyerSensors.h"

void BlueBirdEnemy::onStart() {
    startingPosition = object().position();
    init();
    isActive = false;
    MysetParamAnim("IsIDE");
}

bool BlueBirdEnemy::CheckPlayerInMinAgroRange() {
    return enemy_steps::heroBelow(*this, data().minAgroDistance);
}
bool BlueBirdEnemy::CheckPlayerInMaxAgroRange() {
    return enemy_steps::heroBelow(*this, data().maxAgroDistance);
}
bool BlueBirdEnemy::CheckPlayerInCloseRangeAction() {
    return enemy_steps::heroBelow(*this, data().closeRangeActionDistance);
}

void BlueBirdEnemy::MysetParamAnim(const std::string& namstace) {
    // Clear first, then raise: the requested name may belong to the family and would be wiped by a
    // later loop.
    for (const char* name : enemy_steps::kSmallFlyerFamily) setAnimBool(name, false);
    setAnimBool(namstace, true);
    setDust(namstace);
}

void BlueBirdIDEBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    if (auto* bird = animator.object().get<BlueBirdEnemy>()) bird->MysetParamAnim("IsAttack");
}

void BlueBirdIDEBehaviour::onStateUpdate(eng::SpriteAnimator& animator) {
    auto* bird = animator.object().get<BlueBirdEnemy>();
    if (bird && bird->rb && bird->belowStart()) bird->rb->setVelocity({0, BlueBirdEnemy::kFlapUp});
}

void BlueBirdIDEBehaviour::onStateExit(eng::SpriteAnimator& animator) {
    auto* bird = animator.object().get<BlueBirdEnemy>();
    if (bird && bird->CheckWall()) bird->Flip();
}

void BlueBirdFlyBehavior::onStateUpdate(eng::SpriteAnimator& animator) {
    auto* bird = animator.object().get<BlueBirdEnemy>();
    if (!bird) return;
    if (enemy_steps::waitUntilSeen(*bird)) {
        // Its body's gravity would otherwise have it sink to the ground before anyone saw it.
        bird->object().setPosition(bird->startingPosition);
        // Putting the position back is not enough: fall speed would build up during the wait and
        // be released at the first sight.
        if (bird->rb) bird->rb->setVelocity({0, 0});
        return;
    }
    if (bird->CheckWall()) bird->MysetParamAnim("IsIDE");
    // Facing -1 gives a velocity of (-1.5, 2.7). At or above the start height the velocity is left
    // alone, so gravity ends the climb.
    if (bird->rb && bird->belowStart())
        bird->rb->setVelocity(
            {float(bird->facingDirection) * BlueBirdEnemy::kDrift, BlueBirdEnemy::kFlapUp});
}

/*
 * Both states look up the rock head on entry; the hit state also switches its booleans to "IsRun".
 */
#include "game/hazards/RockHeadBehaviours.h"

void RockHeadHitBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    enemy = animator.object().get<RockHead>();
    if (enemy) enemy->MysetParamAnim("IsRun");
}

void RockHeadRunBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    enemy = animator.object().get<RockHead>();
}

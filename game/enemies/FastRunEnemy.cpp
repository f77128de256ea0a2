/*
 * Starts the enemy in its run state, then patrols with the standard turn rule once its sprite has
 * been drawn.
 */
#include "game/enemies/FastRunEnemy.h"

#include "game/enemies/EnemySteps.h"

void FastRunEnemy::onStart() {
    init();
    isActive = false;
    MysetParamAnim("IsRun");
}

void FastRunRunBehaviour::onStateUpdate(eng::SpriteAnimator& animator) {
    Entity* e = animator.object().get<Entity>();
    if (!e || enemy_steps::waitUntilSeen(*e)) return;
    enemy_steps::patrolStep(*e);
}

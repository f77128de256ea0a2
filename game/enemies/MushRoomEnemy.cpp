/*
 * Starts the mushroom inactive in its run state, which patrols only once waitUntilSeen no longer
 * holds it back.
 */
#include "game/enemies/MushRoomEnemy.h"

#include "game/enemies/EnemySteps.h"

void MushRoomEnemy::onStart() {
    init();
    isActive = false;
    MysetParamAnim("IsRun");
}

void MushRoomRunBehaviour::onStateUpdate(eng::SpriteAnimator& animator) {
    Entity* e = animator.object().get<Entity>();
    if (!e || enemy_steps::waitUntilSeen(*e)) return;
    enemy_steps::patrolStep(*e);
}

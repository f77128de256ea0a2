/*
 * Supplies the sensing, turning and moving steps that walking states call once per update.
 */
#include "game/enemies/EnemySteps.h"

#include "game/enemies/EnemyServices.h"
#include "game/enemies/Entity.h"

namespace enemy_steps {

void moveAlongRight(Entity& enemy, float speed) {
    eng::SceneObject& o = enemy.object();
    o.translate(o.right() * (speed * enemy_services::frameTime()));
}

bool waitUntilSeen(Entity& enemy) {
    if (enemy.isActive) return false;
    // The update that first finds the sprite drawn still returns true, so walking begins one
    // update later.
    enemy.isActive = enemy_services::isDrawnByCamera(enemy.m_renderer.get());
    return true;
}

bool standardTurnRule(const Entity& enemy) {
    return enemy.isDetectingWall || enemy.isDetectingTrap ||
           (!enemy.IsFallGround && !enemy.isDectectingLedge);
}

void patrolStep(Entity& enemy, const TurnRule& turnRule, float factor) {
    enemy.DoChecks();
    // Flipping before the move makes this frame's step go the new way; an empty rule means no
    // turning.
    if (turnRule && turnRule(enemy)) enemy.Flip();
    moveAlongRight(enemy, enemy.data().Speed * float(enemy.facingDirection) * factor);
}

}  // namespace enemy_steps

/*
 * Moves a stationary shooter from look to wind-up to shot to rest, each step setting the boolean
 * for the next. Only the look waits on a condition, the hero check; wind-up and shot make their
 * request on entry.
 */
#include "game/enemies/PlantEnemy.h"

#include <cmath>

#include "game/enemies/BulletEnemyCommond.h"

void PlantEnemy::onStart() {
    init();
    isActive = false;
    MysetParamAnim("IsFindEnemy");
}

eng::SceneObject* shooter_steps::shoot(Entity& shooter, const eng::Prototype& bullet) {
    const eng::Vec2 mouth =
        shooter.playerCheck ? shooter.playerCheck->position2() : shooter.object().position2();
    BulletEnemyCommond* shot = BulletEnemyCommond::spawn(bullet, mouth);
    if (!shot) return nullptr;
    // The abs makes the template's own sign irrelevant: a speed of 4 or -4 becomes -4 at
    // facingDirection 1 and 4 at -1.
    shot->bulletSpeed = std::abs(shot->bulletSpeed) * float(-shooter.facingDirection);
    shot->leaveFrom(shooter.object());
    return &shot->object();
}

void ShooterStateBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    enemy = animator.object().get<Entity>();
}

void PlantFindPlayerBehaviour::onStateUpdate(eng::SpriteAnimator&) {
    if (!enemy) return;
    enemy->DoChecks();
    if (enemy->isPlayerInMinAgroRange) enemy->MysetParamAnim("IsWaitingAttack");
}

void PlantWaitingAttackBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    ShooterStateBehaviour::onStateEnter(animator);
    if (enemy) enemy->MysetParamAnim("IsAttack");
}

void PlantAttackBehavior::onStateEnter(eng::SpriteAnimator& animator) {
    ShooterStateBehaviour::onStateEnter(animator);
    auto* plant = animator.object().get<PlantEnemy>();
    if (!plant) return;
    // Firing on entry, not in the update, gives one pea per pass however long the state lasts.
    shooter_steps::shoot(*plant, plant->bullet);
    plant->MysetParamAnim("IsIDE");
}

void PlantAttackBehavior::onStateUpdate(eng::SpriteAnimator&) {
    if (enemy && !enemy->isDie) enemy->DoChecks();
}

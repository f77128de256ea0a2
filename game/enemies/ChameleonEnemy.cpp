/*
 * Runs a chameleon through a cycle of walking, striking and idling, each step requested by raising
 * one animator flag. Running asks for the attack when the close-range check is set; entering the
 * attack already asks for idle, and entering idle asks for running. The strike itself is timed
 * inside the attack state.
 */
#include "game/enemies/ChameleonEnemy.h"

#include "engine/physics/queries.h"
#include "game/enemies/EnemyServices.h"
#include "game/enemies/EnemySteps.h"

namespace {
constexpr const char* kChameleonFamily[] = {"IsIDE", "IsRun", "IsAttack", "IsDie", "IsHit"};
}  // namespace

void ChameleonEnemy::onStart() {
    init();
    isActive = false;
    MysetParamAnim("IsRun");
}

void ChameleonEnemy::MysetParamAnim(const std::string& namstace) {
    for (const char* name : kChameleonFamily) setAnimBool(name, false);
    setAnimBool(namstace, true);
    setDust(namstace);
}

eng::Collider* ChameleonEnemy::CheckPlayerInRangAttack() {
    // Without a check point the result is null, which strike() treats as a miss.
    if (!playerCheck) return nullptr;
    return eng::Physics::overlapCircle(playerCheck->position2(), kTongueRadius,
                                       data().whatIsPlayer);
}

void ChameleonRunBehaviour::onStateUpdate(eng::SpriteAnimator&) {
    if (!enemy || enemy_steps::waitUntilSeen(*enemy)) return;
    Entity& e = *enemy;
    e.DoChecks();
    if (enemy_steps::standardTurnRule(e)) e.Flip();
    // The walk below still happens in the frame that asks for the attack.
    if (e.performCloseRangeAction) e.MysetParamAnim("IsAttack");
    enemy_steps::moveAlongRight(e, e.data().Speed * float(e.facingDirection));
}

void ChameleonAttackBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    EnemyStateBehaviour::onStateEnter(animator);
    // Reset on each entry, so every visit to this state can strike once.
    isAttack = false;
    time = 0;
    // The graph goes on to idle once the strike's clip has played.
    if (enemy) enemy->MysetParamAnim("IsIDE");
}

void ChameleonAttackBehaviour::onStateUpdate(eng::SpriteAnimator&) {
    if (!enemy) return;
    Entity& e = *enemy;
    e.DoChecks();
    if (enemy_steps::standardTurnRule(e)) e.Flip();
    // Checks and turning above go on after the strike; only the timer stops.
    if (isAttack) return;
    time += enemy_services::frameTime();
    if (time > kStrikeSeconds) {
        isAttack = true;
        strike();
    }
}

void ChameleonAttackBehaviour::strike() {
    auto* chameleon = dynamic_cast<ChameleonEnemy*>(enemy.get());
    if (!chameleon || chameleon->isDie) return;
    // The hero is looked for at the moment of the strike, so one who has left the circle by then
    // is missed.
    eng::Collider* hit = chameleon->CheckPlayerInRangAttack();
    if (!hit) return;
    enemy_services::strikeHero(hit->object());
}

void ChameleonIDEBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    EnemyStateBehaviour::onStateEnter(animator);
    if (enemy) enemy->MysetParamAnim("IsRun");
}

#include "game/enemies/SnailEnemy.h"

#include "engine/physics/queries.h"
#include "game/enemies/EnemyServices.h"
#include "game/enemies/EnemySteps.h"
#include "game/roles/GameNames.h"
#include "game/sound/GameClips.h"

namespace {
constexpr const char* kSnailStates[] = {"IsIDE",     "IsRun", "IsAttack",    "IsDie",
                                        "IsHitWall", "IsHit", "IsFindEnemy", "IsWaitingAttack",
                                        "IsFreeze",  "IsRoll"};
using game_names::kEnemyLayer;
using game_names::kEnemyTag;

SnailEnemy* snailOf(eng::SpriteAnimator& animator) {
    return animator.object().get<SnailEnemy>();
}
}  // namespace

void SnailEnemy::onStart() {
    init();
    isActive = false;
    MysetParamAnim("IsRun");
}

void SnailEnemy::MysetParamAnim(const std::string& namstace) {
    for (const char* name : kSnailStates) setAnimBool(name, false);
    setAnimBool(namstace, true);
    setDust(namstace);
}

int SnailEnemy::getAndSetAttack(int dame, bool isCollitionTop, bool isCollitionLeft,
                                bool isStarEffet) {
    if (isStarEffet) {
        playClip(GameClip::EnemyGetDameFromStarEffect);
        currentHealth = 0;
        Die();
        return kHarmless;
    }
    if (isCollitionTop) {
        // The first stomp always sends it into its shell, a stomp on the shell always kills:
        // the health does not decide.
        currentHealth -= dame;
        playClip(GameClip::JumpHeadEnemy);
        if (isFreeze)
            Die();
        else
            MysetParamAnim("IsHit");
        return kStompLanded;
    }
    const bool rolling = anim && anim->getBool("IsRoll");
    if (!isFreeze || rolling) return kHurtsHero;
    // The kick: the shell rolls away from the hero.
    if (isCollitionLeft && facingDirection == +1) Flip();
    if (!isCollitionLeft && facingDirection == -1) Flip();
    MysetParamAnim("IsRoll");
    return kHarmless;
}

void SnailEnemy::getAttack(int dame) {
    currentHealth -= dame;
    if (isFreeze) {
        Die();
        return;
    }
    isFreeze = true;
    MysetParamAnim("IsHit");
}

std::optional<eng::RayHit> SnailEnemy::enemyRay() const {
    if (!wallCheck) return std::nullopt;
    const int layer = eng::Layers::index(kEnemyLayer);
    if (layer < 0) return std::nullopt;
    // Its own body is behind the sensor, but a ray that starts inside a collider reports it:
    // every hit on itself is passed over.
    for (const eng::RayHit& hit :
         eng::Physics::raycastAll(wallCheck->position2(), object().right() * float(facingDirection),
                                  data().wallCheckDistance, eng::LayerMask::of(layer)))
        if (hit.object && hit.collider && hit.collider->bodyObject() != &object()) return hit;
    return std::nullopt;
}

bool SnailEnemy::CheckEnemy() {
    return enemyRay().has_value();
}

eng::SceneObject* SnailEnemy::GetEnemyByCollition() {
    std::optional<eng::RayHit> hit = enemyRay();
    return hit ? hit->collider->bodyObject() : nullptr;
}

void SnailRunBehaviour::onStateUpdate(eng::SpriteAnimator& animator) {
    SnailEnemy* snail = snailOf(animator);
    if (!snail || enemy_steps::waitUntilSeen(*snail)) return;
    enemy_steps::patrolStep(*snail);
}

void SnailHitBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    SnailEnemy* snail = snailOf(animator);
    if (!snail) return;
    snail->isFreeze = true;
    snail->MysetParamAnim("IsFreeze");
}

void SnailRollBehaviour::onStateUpdate(eng::SpriteAnimator& animator) {
    SnailEnemy* snail = snailOf(animator);
    if (!snail || snail->isDie) return;
    // turn at walls and traps; ledges are not tested, so the shell rolls off them
    snail->DoChecks();
    if (snail->isDetectingWall || snail->isDetectingTrap) snail->Flip();
    enemy_steps::moveAlongRight(
        *snail, snail->data().Speed * float(snail->facingDirection) * SnailEnemy::kRollFactor);
    // knock out the enemy ahead
    if (!snail->CheckEnemy()) return;
    eng::SceneObject* other = snail->GetEnemyByCollition();
    if (!other || other->tag() != kEnemyTag) return;
    Entity* victim = other->get<Entity>();
    if (!victim || victim->isDie) return;
    playClip(GameClip::JumpHeadEnemy);
    victim->Die();
}

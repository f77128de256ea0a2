/*
 * Runs the ghost's cycle of solid walk, fade-out, intangible glide and fade-in, patrolling in each
 * phase. States hand over by setting one animator boolean through MysetParamAnim, which clears the
 * family first. The solid and intangible phases run on their own timers, while the two fades
 * request their successor on entry and follow the clip's progress. Collider and gravity change
 * only on entering and leaving the intangible state, so both fades run with the body solid.
 */
#include "game/enemies/GhostEnemy.h"

#include <algorithm>

#include "game/enemies/EnemyServices.h"
#include "game/enemies/EnemySteps.h"

namespace {
constexpr const char* kGhostFamily[] = {"IsIDE",  "IsRun",    "IsDie",      "IsHit",
                                        "IsNone", "IsAppear", "IsDisAppear"};

GhostEnemy* ghostOf(const eng::Ref<Entity>& e) {
    return e ? dynamic_cast<GhostEnemy*>(e.get()) : nullptr;
}

// How far the state's clip has played, 0..1: the fades follow it.
float played(const eng::SpriteAnimator& animator) {
    // Clamped so that a clip time past 1 cannot push the alpha beyond the fade's end value.
    return std::clamp(animator.normalizedTime(), 0.f, 1.f);
}
}  // namespace

void GhostEnemy::onStart() {
    Entity::onStart();
    MysetParamAnim("IsRun");
}

void GhostEnemy::MysetParamAnim(const std::string& namstace) {
    for (const char* name : kGhostFamily) setAnimBool(name, false);
    setAnimBool(namstace, true);
    setDust(namstace);
}

void GhostEnemy::setDust(const std::string& namstace) {
    // Follows the requested name, not the state being played: the fade-out requests "IsNone" on
    // entry, so the dust stops as that fade begins.
    bool dusty = namstace == "IsRun" || namstace == "IsAppear" || namstace == "IsDisAppear";
    if (myParticle) myParticle->setPlaying(dusty);
}

void GhostEnemy::setOpacity(float alpha) {
    if (eng::Sprite* s = m_renderer.get()) s->color.a = alpha;
}

void GhostRunBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    EnemyStateBehaviour::onStateEnter(animator);
    if (GhostEnemy* g = ghostOf(enemy)) g->setOpacity(1);
}

void GhostRunBehaviour::onStateUpdate(eng::SpriteAnimator&) {
    // While the wait holds, the solid timer does not advance either.
    if (!enemy || enemy_steps::waitUntilSeen(*enemy)) return;
    enemy_steps::patrolStep(*enemy);
    time += enemy_services::frameTime();
    if (time > kSolidSeconds) {
        time = 0;
        enemy->MysetParamAnim("IsDisAppear");
    }
}

void GhostDisappearBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    EnemyStateBehaviour::onStateEnter(animator);
    // Requested at once, yet the fade still shows, because onStateUpdate keeps drawing it until
    // the graph leaves this state.
    if (enemy) enemy->MysetParamAnim("IsNone");
}

void GhostDisappearBehaviour::onStateUpdate(eng::SpriteAnimator& animator) {
    if (!enemy) return;
    enemy_steps::patrolStep(*enemy);
    // Runs from 1 down to kIntangibleAlpha: halfway through the clip, 1 - 0.75 x 0.5 = 0.625.
    if (GhostEnemy* g = ghostOf(enemy))
        g->setOpacity(1 - (1 - GhostEnemy::kIntangibleAlpha) * played(animator));
}

void GhostNoneBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    EnemyStateBehaviour::onStateEnter(animator);
    if (!enemy) return;
    if (auto* box = enemy->get<eng::BoxCollision>()) box->setEnabled(false);
    // With its collider off the ghost has no floor to stand on, so gravity must go too or it would
    // fall.
    if (enemy->rb) enemy->rb->setGravityScale(0);
    if (GhostEnemy* g = ghostOf(enemy)) g->setOpacity(GhostEnemy::kIntangibleAlpha);
}

void GhostNoneBehaviour::onStateUpdate(eng::SpriteAnimator&) {
    if (!enemy) return;
    enemy_steps::patrolStep(*enemy);
    time += enemy_services::frameTime();
    if (time > kIntangibleSeconds) {
        time = 0;
        enemy->MysetParamAnim("IsAppear");
    }
}

void GhostNoneBehaviour::onStateExit(eng::SpriteAnimator&) {
    // A ghost that died meanwhile keeps its body collider off, as every dead enemy does.
    if (!enemy || enemy->isDie) return;
    if (auto* box = enemy->get<eng::BoxCollision>()) box->setEnabled(true);
    if (enemy->rb) enemy->rb->setGravityScale(kSolidGravityScale);
}

void GhostAppearBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    EnemyStateBehaviour::onStateEnter(animator);
    if (enemy) enemy->MysetParamAnim("IsRun");
}

void GhostAppearBehaviour::onStateUpdate(eng::SpriteAnimator& animator) {
    if (!enemy) return;
    enemy_steps::patrolStep(*enemy);
    if (GhostEnemy* g = ghostOf(enemy))
        g->setOpacity(GhostEnemy::kIntangibleAlpha +
                      (1 - GhostEnemy::kIntangibleAlpha) * played(animator));
}

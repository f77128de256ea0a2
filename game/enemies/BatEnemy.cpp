/*
 * Wakes the bat, turns its path follower on and off and keeps its sprite facing the way it is
 * steered. onStart gathers the path components and gives the hero to the target setter; the
 * behaviours then request animations through MysetParamAnim and switch the chase through
 * setChasing.
 */
#include "game/enemies/BatEnemy.h"

#include "game/enemies/EnemyServices.h"
#include "game/enemies/EnemySteps.h"
#include "game/roles/GameNames.h"

namespace {
constexpr const char* kBatFamily[] = {"IsIDE",         "IsAttack",    "IsDie",    "IsHit",
                                      "IsBeginAttack", "IsEndAttack", "IsFlyBack"};
// Steered rightward at least this fast, the bat faces right.
constexpr float kFaceRightSpeed = 0.01f;
}  // namespace

void BatEnemy::onStart() {
    init();
    isActive = false;
    if (rb) rb->setVelocity({0, 0});
    seeker = get<eng::PathSearch>();
    aiPath = get<eng::PathFollower>();
    if (eng::SceneObject* hero = eng::runtime().findWithTag(game_names::kHeroTag))
        targetPlayer = hero;
    Aisetter = get<eng::PathTargetSetter>();
    if (Aisetter) Aisetter->target = targetPlayer;
    // The callback holds a bare `this`, so it must not be called once the bat is gone.
    if (seeker) seeker->onPathComplete = [this](const eng::PathResult& r) { OnPathComplete(r); };
}

void BatEnemy::onFrame() {
    // Set once and not cleared here: a bat that has been drawn stays active after leaving the
    // view, and "IsIDE" is requested only at that moment.
    if (!isActive) {
        isActive = enemy_services::isDrawnByCamera(m_renderer.get());
        if (isActive) MysetParamAnim("IsIDE");
    }
    const float steer = aiPath ? aiPath->desiredVelocity.x : 0.f;
    // True means left. With no follower the steer is 0, which is below 0.01, so the bat faces
    // left.
    Flip(steer < kFaceRightSpeed);
}

void BatEnemy::MysetParamAnim(const std::string& namstace) {
    for (const char* name : kBatFamily) setAnimBool(name, false);
    setAnimBool(namstace, true);
    setDust(namstace);
}

void BatEnemy::OnPathComplete(const eng::PathResult& result) {
    // A failed search keeps the previous path and waypoint.
    if (result.error) return;
    path = result;
    currentWaypoint = 0;
}

bool BatEnemy::heroWithinWakeDistance() const {
    if (!targetPlayer) return false;
    // Strictly less: with the default 10, a hero exactly 10 units away does not wake it.
    return eng::Vec2::distance(object().position2(), targetPlayer->position2()) <
           m_DistanceBeginAttack;
}

void BatEnemy::setChasing(bool on) {
    if (aiPath) aiPath->canMove = on;
}

void BatIDEBehaviour::onStateUpdate(eng::SpriteAnimator& animator) {
    auto* bat = animator.object().get<BatEnemy>();
    if (!bat || enemy_steps::waitUntilSeen(*bat)) return;
    if (bat->heroWithinWakeDistance()) {
        bat->MysetParamAnim("IsBeginAttack");
        // Movement is allowed from the moment the hero is noticed, without waiting for the
        // "IsAttack" state.
        bat->setChasing(true);
    }
}

void BatBeginAttackBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    if (auto* bat = animator.object().get<BatEnemy>()) bat->MysetParamAnim("IsAttack");
}

void BatFlyBackBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    auto* bat = animator.object().get<BatEnemy>();
    if (bat && bat->rb) bat->rb->setVelocity({0, 0});
}

void BatHitBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    auto* bat = animator.object().get<BatEnemy>();
    if (!bat) return;
    // Requested even if the bat survives, as its dizzy pose.
    bat->MysetParamAnim("IsDie");
    bat->setChasing(false);
    // Stunned where it was hit; a dead bat keeps the pop of its death.
    if (!bat->isDie && bat->rb) bat->rb->setVelocity({0, 0});
}

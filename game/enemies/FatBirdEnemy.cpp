/*
 * Cycles a bird through hovering, dropping, landing and climbing back. The hover bobs above the
 * recorded start position until the hero is sensed below, then startDrop() turns gravity on.
 * Touching ground leads through the idle state to the run state, which climbs without gravity
 * until the bird is above its start height and hovers again.
 */
#include "game/enemies/FatBirdEnemy.h"

#include <cmath>

#include "game/enemies/EnemyServices.h"
#include "game/enemies/FlyerSensors.h"

namespace {
// Replaces the base family because this bird uses "IsFlyInSky", which the base list would leave
// set.
constexpr const char* kFatBirdFamily[] = {"IsIDE",     "IsRun", "IsAttack",   "IsDie",
                                          "IsHitWall", "IsHit", "IsFlyInSky", "IsWaitingAttack"};
}  // namespace

void FatBirdEnemy::onStart() {
    startingPosition = object().position();
    maxDistanceFromStart = kBobHeight;
    // Has to come before the switch below, since it fetches the animator that receives the
    // boolean.
    Entity::onStart();
    MysetParamAnim("IsFlyInSky");
}

bool FatBirdEnemy::CheckPlayerInMinAgroRange() {
    return enemy_steps::heroBelow(*this, data().minAgroDistance);
}
bool FatBirdEnemy::CheckPlayerInMaxAgroRange() {
    return enemy_steps::heroBelow(*this, data().maxAgroDistance);
}
bool FatBirdEnemy::CheckPlayerInCloseRangeAction() {
    return enemy_steps::heroBelow(*this, data().closeRangeActionDistance);
}

void FatBirdEnemy::MysetParamAnim(const std::string& namstace) {
    for (const char* name : kFatBirdFamily) setAnimBool(name, false);
    setAnimBool(namstace, true);
    setDust(namstace);
}

void FatBirdEnemy::startDrop() {
    // Undoes the zero gravity of the hover and the climb; without it the bird would stay in the
    // air.
    if (rb) rb->setGravityScale(kDropGravityScale);
    MysetParamAnim("IsWaitingAttack");
}

void FatBirdFlyInSkyBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    enemy = animator.object().get<FatBirdEnemy>();
    if (!enemy || !enemy->rb) return;
    enemy->rb->setGravityScale(0);
    // Stops leftover motion, since the hover places the bird directly each frame.
    enemy->rb->setVelocity({0, 0});
}

void FatBirdFlyInSkyBehaviour::onStateUpdate(eng::SpriteAnimator&) {
    if (!enemy) return;
    FatBirdEnemy& bird = *enemy;
    bird.DoChecks();
    if (bird.isPlayerInMinAgroRange) bird.startDrop();
    // the bob runs on real time, so every fat bird bobs in step
    const float t = float(eng::gameClock().realTime());
    // The absolute value makes the bird bounce on its start height instead of swinging through it:
    // a sine of -0.5 lifts it as far as 0.5 does.
    bird.object().setPosition(bird.startingPosition +
                              eng::Vec3(0, std::abs(std::sin(t)) * bird.maxDistanceFromStart, 0));
}

void FatBirdAttackBehavior::onStateUpdate(eng::SpriteAnimator&) {
    if (!enemy || enemy->isDie) return;
    Entity& bird = *enemy;
    bird.DoChecks();
    // The field serves here as a landed flag, so the value copied from the record is overwritten.
    bird.IsFallGround = bird.CheckGround();
    if (bird.IsFallGround) bird.MysetParamAnim("IsIDE");
}

void FatBirdIDEBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    EnemyStateBehaviour::onStateEnter(animator);
    // Idle is only a step on the way: entering it at once asks for the climb.
    if (enemy) enemy->MysetParamAnim("IsRun");
}

void FatBirdRunBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    enemy = animator.object().get<FatBirdEnemy>();
    if (enemy && enemy->rb) enemy->rb->setGravityScale(0);
}

void FatBirdRunBehaviour::onStateUpdate(eng::SpriteAnimator&) {
    if (!enemy) return;
    FatBirdEnemy& bird = *enemy;
    const float dt = enemy_services::frameTime();
    speed += dt;
    // Climb speed grows by 1 per second and falls back to 1 past the limit, so a long climb surges
    // in waves instead of holding its top speed.
    if (speed > kMaxClimbSpeed) speed = 1;
    bird.DoChecks();
    if (bird.isPlayerInMinAgroRange) bird.startDrop();
    bird.object().translate(bird.object().up() * (speed * dt));
    // The recorded start height is the ceiling, so the bird returns to the same hover spot after
    // each drop.
    if (bird.object().position().y > bird.startingPosition.y) bird.MysetParamAnim("IsFlyInSky");
}

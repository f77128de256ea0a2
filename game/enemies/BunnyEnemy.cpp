#include "game/enemies/BunnyEnemy.h"

#include "engine/physics/queries.h"
#include "game/enemies/EnemySteps.h"

namespace {
constexpr const char* kBunnyStates[] = {"IsIDE", "IsRun", "IsJump", "IsDie", "IsHit", "IsHitWall"};
// Still going up faster than this, the bunny has not landed: its feet only just left.
constexpr float kRisingSpeed = 0.1f;

BunnyEnemy* bunnyOf(eng::SpriteAnimator& animator) {
    return animator.object().get<BunnyEnemy>();
}

void moveOn(BunnyEnemy& b) {
    enemy_steps::moveAlongRight(b, b.data().Speed * float(b.facingDirection));
}
}  // namespace

void BunnyEnemy::onStart() {
    init();
    isActive = false;
    MysetParamAnim("IsRun");
}

void BunnyEnemy::MysetParamAnim(const std::string& namstace) {
    for (const char* name : kBunnyStates) setAnimBool(name, false);
    setAnimBool(namstace, true);
    setDust(namstace);
}

void BunnyEnemy::setDust(const std::string& namstace) {
    if (myParticle) myParticle->setPlaying(namstace == "IsRun");
}

bool BunnyEnemy::CheckLanding() const {
    if (!PointJumpCheck1 || !PointJumpCheck2) return false;
    return eng::Physics::linecast(PointJumpCheck1->position2(), PointJumpCheck2->position2(),
                                  data().whatIsGround)
        .has_value();
}

bool BunnyEnemy::CheckWayUpBlocked() const {
    if (!PointJumpCheck1) return true;
    // From the middle of the body: the feet rest on (or a hair inside) the floor, and a line
    // that starts inside ground always meets it.
    eng::Vec2 from = object().position2();
    if (auto* box = get<eng::BoxCollision>()) from.y += box->offset.y;
    const eng::Vec2 top = PointJumpCheck1->position2() + eng::Vec2{0, kBlockedLineRise};
    return eng::Physics::linecast(from, top, data().whatIsGround).has_value();
}

void BunnyRunBehaviour::onStateUpdate(eng::SpriteAnimator& animator) {
    BunnyEnemy* bunny = bunnyOf(animator);
    if (!bunny || bunny->isDie) return;
    BunnyEnemy& b = *bunny;
    b.DoChecks();
    b.IsFallGround = b.CheckGround();
    const bool landing = b.CheckLanding();
    const bool blocked = b.CheckWayUpBlocked();
    // jump a gap with ground beyond it, or a wall whose top it can reach
    if (!blocked && landing && b.IsFallGround && (!b.isDectectingLedge || b.isDetectingWall))
        b.MysetParamAnim("IsJump");
    // else turn at a wall, and at a ledge it stands at
    else if (b.isDetectingWall || (b.IsFallGround && !b.isDectectingLedge))
        b.Flip();
    moveOn(b);
}

void BunnyJumpBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    BunnyEnemy* bunny = bunnyOf(animator);
    if (bunny && bunny->rb && !bunny->isDie) bunny->rb->addImpulse({0, BunnyEnemy::kJumpImpulse});
}

void BunnyJumpBehaviour::onStateUpdate(eng::SpriteAnimator& animator) {
    BunnyEnemy* bunny = bunnyOf(animator);
    if (!bunny || bunny->isDie) return;
    BunnyEnemy& b = *bunny;
    const bool rising = b.rb && b.rb->velocity().y > kRisingSpeed;
    b.DoChecks();
    // Turn at a wall only on the way down: on the way up the wall ahead is the step it jumps.
    if (b.isDetectingWall && !rising) b.Flip();
    b.IsFallGround = b.CheckGround() && !rising;
    if (b.IsFallGround) b.MysetParamAnim("IsRun");
    moveOn(b);
}

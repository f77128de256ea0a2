#include "game/player/PlayerMovement.h"

#include <cmath>

#include "engine/animator/animator.h"
#include "engine/input/input.h"
#include "engine/input/input_names.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/queries.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "game/player/HeroServices.h"
#include "game/sound/GameClips.h"

void PlayerMovement::onCreate() {
    instance = this;
    HeroView::setCurrent(this);
}

void PlayerMovement::onStart() {
    instance = this;
    HeroView::setCurrent(this);
    m_LiveLastPostiotion = object().position();
    rb = get<eng::PhysicsBody>();
    // The sprite may sit on a child, so the object's origin can be the capsule's centre.
    spriteRenderer = object().getInChildren<eng::Sprite>(/*includeInactive=*/true);
    animator = get<eng::SpriteAnimator>();
    preIsGround = true;
    isDie = false;
    facingRight = true;
    isHurtSplash = false;
    MysetParamAnim("IsIDE");
}

bool PlayerMovement::levelOver() const {
    return hero_services::levelFinished();
}

void PlayerMovement::onFrame() {
    // 1. A dead hero takes no input.
    if (isDie) return;
    // A lost level (time-out, death zone) takes none either while the game-over panel waits;
    // a won one keeps the steering, for the lift above the goal.
    if (hero_services::levelLost()) {
        moveInput = 0;
        return;
    }
    const eng::Input& input = eng::Input::get();
    // Paused: nothing pressed now may act on the hero, now or after the game goes on.
    if (eng::gameClock().timeScale() <= 0) {
        if (input.held(eng::input_names::kFire)) fireHeldThroughPause_ = true;
        return;
    }
    const double now = eng::gameClock().time();
    // 2.
    moveInput = input.axis(eng::input_names::kHorizontal);
    // 3.
    NewFlip();
    // 4. Ground sensor; the landing sound plays on the frame the feet first touch.
    if (!sensorTouches(feetPos, whatIsLayerCanJump)) {
        isGrounded = false;
    } else if (!isGrounded) {
        isGrounded = true;
        playClip(GameClip::JumpOnGround);
    }
    if (isGrounded) {
        lastGroundedTime_ = now;
        leftGroundByJump_ = false;
    }
    // 5.
    isTouchingFront = sensorTouches(frontCheck, whatIsLayerCanJump, /*oneWay=*/false);
    // 6. Sliding needs the stick pushed into the wall while falling beside it.
    const float vy = rb ? rb->velocity().y : 0.f;
    const bool pushingForward = (moveInput > 0 && facingRight) || (moveInput < 0 && !facingRight);
    wallSliding = isTouchingFront && !isGrounded && vy < 0 && pushingForward;
    // 7. Only requests here: the jumps happen at the next physics step.
    if (input.pressed(eng::input_names::kJump)) {
        if (isGrounded && input.axis(eng::input_names::kVertical) <= -kDownTilt &&
            dropThroughPlanks()) {
            isGrounded = false;
            leftGroundByJump_ = true;  // dropped on purpose: no jump back from the planks
        } else if (isGrounded || coyoteJumpAllowed(vy)) {
            isJumping = true;
            groundJump_ = true;
        } else if (wallSliding || isTouchingFront) {
            walljumping = true;
        } else if (second_jump == 1) {
            isJumping = true;
        } else {
            bufferedJumpTime_ = now;  // nothing to do in the air: kept for the landing
        }
    }
    if (isGrounded && !isJumping && jumpBufferTime > 0 &&
        now - bufferedJumpTime_ <= jumpBufferTime) {
        isJumping = true;
        groundJump_ = true;
        bufferedJumpTime_ = -1e9;
    }
    // 8. A press that began while paused is not a shot.
    if (input.released(eng::input_names::kFire)) {
        if (fireHeldThroughPause_)
            fireHeldThroughPause_ = false;
        else
            OnClickAttackByGun();
    } else if (!input.held(eng::input_names::kFire)) {
        fireHeldThroughPause_ = false;
    }
    // 9.
    if (checkcompression()) callbackHurt();
}

void PlayerMovement::onPhysicsStep() {
    // 1.
    checkState();
    if (!rb) return;
    // A dead hero only falls: no steering, no jumps.
    if (isDie) return;
    eng::Vec2 v = rb->velocity();
    // 2. Horizontal control.
    if (isGrounded) {
        v = {moveInput * speed, v.y};
    } else if (!(wallSliding && isTouchingFront)) {
        v.x = moveInput * kAirControlBonus + moveInput * speed;
        if (std::fabs(v.x) > speed) v.x = speed * moveInput;
    }
    rb->setVelocity(v);
    // 3. Jump. One from the ground always leaves the air jump, whatever the count was.
    const bool jumpedNow = isJumping;
    if (isJumping) {
        rb->setVelocity({0, jumpForce});
        isJumping = false;
        second_jump = groundJump_ ? 1 : second_jump + 1;
        groundJump_ = false;
        leftGroundByJump_ = true;
        playClip(GameClip::Jump1);
    }
    // 4. Wall slide: a floor under the falling speed, no ceiling. The world adds this step's
    //    gravity after us, so the floor sits that much higher: the hero then moves, and reads,
    //    never faster than wallSlidingSpeed.
    if (wallSliding) {
        const float gravityStep =
            -eng::PhysicsWorld::get().gravity().y * rb->gravityScale * eng::gameClock().dt();
        const float floorSpeed = std::min(0.f, -wallSlidingSpeed + gravityStep);
        eng::Vec2 w = rb->velocity();
        if (w.y < floorSpeed) rb->setVelocity({w.x, floorSpeed});
    }
    // 5. Wall jump: a push away from the wall, never faster upward than a jump.
    if (walljumping) {
        rb->addImpulse(
            {WallForce * WallJumpDirection * wallJumpAngle.x, WallForce * wallJumpAngle.y});
        eng::Vec2 w = rb->velocity();
        if (w.y > jumpForce) rb->setVelocity({w.x, jumpForce});
        second_jump = 1;
        walljumping = false;
        leftGroundByJump_ = true;
    }
    // 6. A jump made on the landing step keeps the count it just set.
    const int count = second_jump;
    DustWhenJumpToGround();
    if (jumpedNow) second_jump = count;
}

void PlayerMovement::AutoJumpWhenAttackEnemy() {
    // The bounce gives one air jump again.
    second_jump = 1;
    leftGroundByJump_ = true;
    if (rb) rb->setVelocity({0, jumpForce / kBounceDivisor});
}

void PlayerMovement::dropRequests() {
    moveInput = 0;
    isJumping = walljumping = wallSliding = false;
    groundJump_ = false;
    bufferedJumpTime_ = -1e9;
}

bool PlayerMovement::coyoteJumpAllowed(float vy) const {
    if (coyoteTime <= 0 || leftGroundByJump_ || vy > 0) return false;
    return eng::gameClock().time() - lastGroundedTime_ <= coyoteTime;
}

void PlayerMovement::MysetParamAnim(const std::string& namstace) {
    if (!animator || animator->getBool(namstace)) return;
    for (const char* p : kAnimParams) animator->setBool(p, false);
    animator->setBool(namstace, true);
    setDust(namstace);
}

void PlayerMovement::setDust(const std::string& namstace) {
    eng::ParticleEffect* trail = m_Dustparticle.get();
    eng::ParticleEffect* puff = m_DustparticleAfterJump.get();
    // 1. The trail runs while running or sliding.
    const bool trailOn = namstace == "IsRun" || namstace == "IsAttack" || namstace == "IsSlideWall";
    if (trail) trail->setPlaying(trailOn);
    // 2-3. The puff sits at the feet for take-offs and for standing, else at the hero.
    const bool atFeet = namstace == "IsIDE" || namstace == "IsDoubleJump" || namstace == "IsRoll" ||
                        namstace == "IsJump";
    if (!puff) return;
    if (atFeet) {
        puff->object().setPosition(pointOf(feetPos));
        if (namstace == "IsIDE")
            puff->setPlaying(false);
        else
            puff->play();
    } else {
        puff->object().setPosition(object().position2());
        puff->setPlaying(false);
    }
}

void PlayerMovement::tweenSize(float magnitude) {
    eng::SceneObject& o = object();
    const float from = std::fabs(o.localScale().y);
    eng::Ref<eng::SceneObject> ref(&o);
    // The facing may flip during the tween; only the size is tweened.
    eng::Tween::value(o, from, magnitude, kSizeTweenSeconds, [ref](float s) {
        if (eng::SceneObject* h = ref.get()) {
            eng::Vec3 cur = h->localScale();
            h->setLocalScale({eng::sign(cur.x) * s, s, cur.z});
        }
    });
}

void PlayerMovement::NewFlip() {
    eng::Vec3 s = object().localScale();
    if (moveInput > 0 && !facingRight) {
        facingRight = true;
        object().setLocalScale({std::fabs(s.x), s.y, s.z});
        WallJumpDirection = -1;
    } else if (moveInput < 0 && facingRight) {
        object().setLocalScale({-std::fabs(s.x), s.y, s.z});
        WallJumpDirection = 1;
        facingRight = false;
    }
}

void PlayerMovement::checkState() {
    const float vy = rb ? rb->velocity().y : 0.f;
    if (isJumping || walljumping) {
        MysetParamAnim(second_jump == 1 && !groundJump_ ? "IsDoubleJump" : "IsJump");
    } else if (wallSliding) {
        MysetParamAnim("IsSlideWall");
    } else if (!isGrounded) {
        if (vy < 0) MysetParamAnim("IsFall");
    } else if (moveInput != 0) {
        if (vy <= 0) MysetParamAnim("IsRun");
    } else {
        if (vy <= 0) MysetParamAnim("IsIDE");
    }
}

void PlayerMovement::DustWhenJumpToGround() {
    if (isGrounded && !preIsGround) {
        isJumping = false;
        second_jump = 0;
        if (sensorTouches(feetPos, whatIsGround)) m_LiveLastPostiotion = object().position();
    }
    preIsGround = isGrounded;
}

eng::Vec2 PlayerMovement::pointOf(const eng::Ref<eng::SceneObject>& point) const {
    return point ? point->position2() : object().position2();
}

bool PlayerMovement::sensorTouches(const eng::Ref<eng::SceneObject>& point, eng::LayerMask mask,
                                   bool oneWay) const {
    if (!point) return false;
    for (eng::Collider* c :
         eng::Physics::overlapCircleAll(point->position2(), circleRadius, mask)) {
        if (!c->oneWay) return true;
        if (oneWay && rb && eng::PhysicsWorld::get().holds(*c, *rb)) return true;
    }
    return false;
}

bool PlayerMovement::dropThroughPlanks() {
    if (!rb || !feetPos) return false;
    const auto under =
        eng::Physics::overlapCircleAll(feetPos->position2(), circleRadius, whatIsLayerCanJump);
    for (eng::Collider* c : under)
        if (!c->oneWay && !c->isTrigger) return false;  // firm ground under a foot: a jump
    return eng::PhysicsWorld::get().dropThrough(*rb);
}

eng::CapsuleCollision* PlayerMovement::capsule() const {
    return get<eng::CapsuleCollision>();
}

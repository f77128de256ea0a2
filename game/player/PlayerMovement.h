#pragma once
// The hero. One component on the hero's object, which also carries a dynamic body, a capsule,
// a sprite, an animator and two dust effects. It turns the controls into running, jumping, one
// extra jump in the air, wall sliding and wall jumping; keeps the ground and wall sensors, the
// facing, the animation state and the respawn point; and it is the singleton through which
// the hero's own module reaches the hero; every other module sees it as its HeroView.
//
// The work is split over the frame on purpose (see engine/core/runtime.h for the order):
//   onFrame        input, facing, sensors, and requests (a jump is only *requested* here)
//   onPhysicsStep  animation state, velocity, the requested jumps, landing
// so a jump pressed in one frame happens at the next physics step, before the world steps.
//
// Jump counting (`second_jump`): 0 on the ground, 1 after the first jump (one air jump left),
// 2 when none is left. Walking off a ledge leaves 0: no air jump. A wall jump and a stomp
// bounce leave 1. A jump from the ground always leaves 1, also on the frame of a landing.
//
// Forgiving timing, two content windows (0 turns each off, and the hero then jumps exactly on
// the frame's state): a press that could do nothing in the air is kept for `jumpBufferTime`
// and jumps as soon as the feet touch; for `coyoteTime` after walking off an edge (not after a
// jump, and not while rising) a press is still a jump from the ground.
//
// While the game is paused (time stands still) the hero reads no input at all, and a Fire1
// held down through the pause does not fire when it is let go afterwards.
//
// Damage, death and revival are in PlayerDamage.cpp; items and the gun in PlayerItems.cpp.

#include <string>

#include "engine/core/core.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_effect.h"
#include "game/roles/HeroView.h"

namespace eng {
class SpriteAnimator;
class Sprite;
}  // namespace eng

class PlayerMovement : public eng::Component, public HeroView {
    LP_COMPONENT(PlayerMovement, eng::Component)
  public:
    // The hero's animator booleans, in the order MysetParamAnim clears them.
    static constexpr const char* kAnimParams[] = {"IsIDE",       "IsRun",        "IsJump", "IsHit",
                                                  "IsSlideWall", "IsDoubleJump", "IsFall"};

    // Tuning constants of the movement and of the hits.
    static constexpr float kAirControlBonus = 0.6f;  // added per unit of tilt in the air
    static constexpr float kBounceDivisor = 1.7f;    // stomp bounce: jumpForce / 1.7
    static constexpr float kDeathHopFactor = 0.75f;  // death and revival hop: 0.75 x jumpForce
    static constexpr float kShakeSeconds = 0.2f, kShakeAmount = 0.4f;
    static constexpr double kHurtFirstWait = 0.01, kHurtSafeSeconds = 2.3;
    static constexpr int kFlashCount = 20;
    static constexpr double kFlashHalfPeriod = 0.05;
    static constexpr float kSizeTweenSeconds = 0.1f;
    static constexpr float kCrushRayLength = 0.01f;
    static constexpr float kDownTilt = 0.5f;  // the stick held this far down means "down"

    LP_FIELD(float, speed, = 9.f);  // run speed, units per second
  private:
    LP_FIELD(eng::Ref<eng::PhysicsBody>, rb);  // found when the hero starts
  public:
    LP_FIELD(float, moveInput, = 0.f);   // this frame's horizontal input, -1 ... 1
    LP_FIELD(float, jumpForce, = 14.f);  // vertical speed of a jump
    LP_FIELD(bool, isGrounded, = false);
    LP_FIELD(bool, isTrap, = false);                // held for the content; no logic reads it
    LP_FIELD(eng::Ref<eng::SceneObject>, feetPos);  // centre of the ground sensor
    LP_FIELD(float, circleRadius, = 0.2f);          // radius of the ground and wall sensors
    LP_FIELD(eng::LayerMask, whatIsLayerCanJump);   // ground to jump from, and walls
    LP_FIELD(eng::LayerMask, whatIsGround);         // firm ground for the respawn point
    LP_FIELD(bool, facingRight, = true);
    LP_FIELD(eng::Ref<eng::ParticleEffect>, m_DustparticleAfterJump);  // puff at the feet on jumps
    LP_FIELD(eng::Ref<eng::ParticleEffect>, m_Dustparticle);  // trail while running or sliding

    static inline eng::Ref<PlayerMovement> instance;

    eng::Ref<eng::Sprite> spriteRenderer;  // found when the hero starts
  private:
    eng::Ref<eng::SpriteAnimator> animator;  // found when the hero starts
  public:
    LP_FIELD(bool, isJumping, = false);  // a jump is requested for the next physics step
    LP_FIELD(bool, isDie, = false);

  private:
    LP_FIELD(bool, preIsGround, = true);  // isGrounded at the end of the last physics step
  public:
    LP_FIELD(bool, isHurtSplash, = false);      // the short invulnerable spell after a hit
    LP_FIELD(eng::Vec3, m_LiveLastPostiotion);  // where a revival puts the hero
  private:
    LP_FIELD(float, wallSlidingSpeed, = 2.f);  // fastest fall while sliding down a wall
  public:
    LP_FIELD(eng::Ref<eng::SceneObject>, frontCheck);  // centre of the wall sensor
  private:
    LP_FIELD(bool, isTouchingFront, = false);
    LP_FIELD(bool, wallSliding, = false);
    LP_FIELD(float, WallForce, = 13.f);  // strength of the wall-jump push
    // Sign of the push: -1 while facing right, +1 while facing left (kept by the facing).
    LP_FIELD(float, WallJumpDirection, = -1.f);
    LP_FIELD(eng::Vec2, wallJumpAngle, = eng::Vec2(1, 1.2f));  // push direction before the sign
    LP_FIELD(bool, walljumping, = false);  // a wall jump is requested for the next step
  public:
    LP_FIELD(int, second_jump, = 0);
    LP_FIELD(float, jumpBufferTime, = 0.1f);  // seconds a press waits for the feet to touch
    LP_FIELD(float, coyoteTime, = 0.08f);     // seconds after leaving an edge a jump still counts

    // ---- lifecycle
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;

    // ---- movement
    // The bounce after a stomp: rises at jumpForce / 1.7 with one air jump again.
    void AutoJumpWhenAttackEnemy();
    virtual void MysetParamAnim(const std::string& namstace);
    virtual void setDust(const std::string& namstace);

    // ---- damage, death and revival (PlayerDamage.cpp)
    // One hit: a big hero shrinks and is safe for a while, a small one dies. Callers decide
    // whether an invulnerable hero may be hit.
    void callbackHurt();
    eng::Routine Hurt();
    eng::Routine FlashSprite();
    void callBackFlashSprite();
    void Die();
    void Revise();
    // The crush test: squeezed between "Ground" colliders from both sides or above and below.
    bool checkcompression();

    // ---- items and the gun (PlayerItems.cpp)
    void getItem(ITEM_TYPE ItemType);
    void OnClickAttackByGun();

    // ---- the hero as other modules see it
    bool isDead() const override { return isDie; }
    bool isInvulnerable() const override { return isHurtSplash; }
    bool facesRight() const override { return facingRight; }
    bool standsOnGround() const override { return isGrounded; }
    bool starPowerRuns() const override;  // PlayerItems.cpp
    bool levelOver() const override;
    int shotsLeft() const override;  // PlayerItems.cpp
    eng::Vec2 heroPosition() const override { return object().position2(); }
    eng::Vec2 feetPosition() const override { return pointOf(feetPos); }
    float steerInput() const override { return moveInput; }
    float runSpeed() const override { return speed; }
    void revive() override { Revise(); }
    void takeItem(ITEM_TYPE kind) override { getItem(kind); }
    void bounceOffEnemy() override { AutoJumpWhenAttackEnemy(); }
    // callbackHurt, then one more flash alongside the one it starts.
    void hurt() override {
        callbackHurt();
        callBackFlashSprite();
    }

    eng::PhysicsBody* body() const override { return rb.get(); }
    eng::SpriteAnimator* heroAnimator() const { return animator.get(); }
    bool wallSlidingNow() const { return wallSliding; }
    bool touchingFront() const { return isTouchingFront; }
    // Tweens the size to `magnitude` while the facing keeps deciding the sign of x.
    void tweenSize(float magnitude);

  private:
    // Clears what the stick and the buttons asked for (death, revival).
    void dropRequests();
    bool coyoteJumpAllowed(float vy) const;
    void NewFlip();
    void checkState();
    void DustWhenJumpToGround();
    // What the sensor finds counts when it would bear the hero: a one-way board he is passing
    // through does not; `oneWay` false leaves boards out altogether (walls, the crush test).
    bool sensorTouches(const eng::Ref<eng::SceneObject>& point, eng::LayerMask mask,
                       bool oneWay = true) const;
    // Down + jump on planks only: the hero drops through them instead of jumping.
    bool dropThroughPlanks();
    eng::Vec2 pointOf(const eng::Ref<eng::SceneObject>& point) const;
    eng::CapsuleCollision* capsule() const;

    bool groundJump_ = false;            // the requested jump leaves from the ground
    double lastGroundedTime_ = -1e9;     // game time the feet last touched (sensor)
    bool leftGroundByJump_ = false;      // no coyote jump after a jump
    double bufferedJumpTime_ = -1e9;     // game time of a press kept for the landing
    bool fireHeldThroughPause_ = false;  // a Fire1 press that began while paused
};

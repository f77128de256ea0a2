#pragma once
// The enemies' shots: a small object with a sprite, a solid box and a rigid body on the "Enemy"
// layer. BulletEnemyCommond is their shared base; the plant's and the trunk's shots, the bee's
// stinger and the slime's blobs are built on it. The fire boss's fireball (BulletEnemy.h) has
// the same shape but stands alone.
//
// A shot hurts the hero through the hero's contact trigger; the hero then calls
// AfterFinishCollition(), and a dying shot (isDie) hurts nobody. On its own, a shot reacts when
// its solid box touches anything solid (ground, walls, boxes, the hero's body).
//
// Direction: MY_DIRECTION LEFT flies toward +x by +bulletSpeed per second, RIGHT by
// -bulletSpeed. Shooters give bulletSpeed the sign that sends it where they face, so their
// templates carry RIGHT.
//
// Per frame, in this order: isActive <- the sprite was on screen in the last drawing (a shot
// made off screen is never drawn, so it goes on its first frame); flight; spin. Kinds that spin
// reset their rotation before they move, so flight stays along world x; kinds that do not spin
// in flight never touch their rotation while flying. A dying shot does not move by itself: its
// body carries it.

#include <string>

#include "engine/core/core.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "game/roles/Direction.h"
#include "game/roles/HurtsHeroOnTouch.h"

class Entity;

class BulletEnemyCommond : public eng::Component, public HurtsHeroOnTouch {
    LP_COMPONENT(BulletEnemyCommond, eng::Component)
  public:
    static constexpr float kSpin = 360.f;  // degrees per second, in flight and while dying
    static constexpr float kDyingGravity = 3.f;
    static constexpr float kBounceBackDivisor = 7.f;  // of bulletSpeed, against the flight
    static constexpr float kBounceUp = 4.f;
    static constexpr double kLifeWhenDying = 1.0;
    static constexpr float kFadeSeconds = 1.f;
    static constexpr double kLifeOffScreen = 2.0;  // the base kind only; the others go at once

    LP_FIELD(float, bulletSpeed, = 0.f);
    LP_FIELD(Direction, MY_DIRECTION, = Direction::LEFT);
    LP_FIELD(bool, isActive, = false);  // the sprite was on screen in the last drawing
    LP_FIELD(bool, isDie, = false);     // hit something: only falls and fades now
    LP_FIELD(float, angle, = 0.f);      // spin, degrees
    LP_FIELD(eng::Ref<eng::Sprite>, m_renderer);
    // The frame of its atlas shown once it broke up; empty keeps the flight frame.
    LP_FIELD(std::string, hitFrame);

    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onContactBegin(const eng::Contact& contact) override;

    // Aims like the hero faces: RIGHT when the hero's sprite is mirrored, and mirrors this
    // sprite the same way. No shooter calls it; they set the sign of bulletSpeed.
    virtual void Fire();
    // The hero has just been hurt by this shot: it hops back, falls and fades, box still on.
    virtual void AfterFinishCollition();

    // Its touch hurts the hero while it flies; then it is told, and starts dying.
    bool harmsHeroNow() const override { return !isDie; }
    void afterHurtingHero() override { AfterFinishCollition(); }

    // Called by the shooter on the copy it just made inside its own body: the shot's box stays
    // off until the shot is clear of the shooter's box, so its own shooter neither stops it nor
    // is pushed by it.
    void leaveFrom(eng::SceneObject& shooter);
    bool isLeavingShooter() const { return leaving_; }

    // Copies a shot template unparented at `at`, its fields set before its first frame.
    static BulletEnemyCommond* spawn(const eng::Prototype& bullet, eng::Vec2 at);

  protected:
    bool fliesTowardPlusX() const { return MY_DIRECTION == Direction::LEFT; }
    void findRenderer();
    // The visibility step; `destroyAfter` < 0 keeps an unseen shot.
    void noteVisibility(double destroyAfter);
    void flyAlongX();
    // Rotation reset, then the move, then the spin by `angle`.
    void spinningFlight(float degreesPerSecond);
    void dyingSpin();
    // isDie, gravity, the hop back, removal and the fade to clear black.
    void startDying(bool switchOffBox, double removeAfter, float fadeSeconds);

  private:
    eng::Ref<eng::SceneObject> shooter_;
    bool leaving_ = false;
    uint64_t startFrame_ = 0;  // the box waits to be clear of shooter_ (which may be gone)
    bool removalScheduled_ = false;
};

// The plant's pea: spins as it flies; breaks up on the first solid thing it meets; leaves the
// game as soon as it is off screen.
class PlantBulletEnemy : public BulletEnemyCommond {
    LP_COMPONENT(PlantBulletEnemy, BulletEnemyCommond)
  public:
    void onStart() override;
    void onFrame() override;
    void Fire() override;
    void onContactBegin(const eng::Contact& contact) override;
};

// The trunk's shot: flies straight without spinning; breaks up on the first solid thing.
class TrunktBulletEnemy : public BulletEnemyCommond {
    LP_COMPONENT(TrunktBulletEnemy, BulletEnemyCommond)
  public:
    void onStart() override;
    void onFrame() override;
    void onContactBegin(const eng::Contact& contact) override;
};

// The bee's stinger: falls straight down its own down axis; breaks up on the first solid thing.
class BeeBulletEnemy : public BulletEnemyCommond {
    LP_COMPONENT(BeeBulletEnemy, BulletEnemyCommond)
  public:
    void onStart() override;
    void onFrame() override;
    void onContactBegin(const eng::Contact& contact) override;
};

// A blob the slime leaves behind: lies where it was dropped, whatever it touches, and dries up
// 1.1 s after it was made (or hops away and fades once it hurt the hero). It dries up at once,
// harmless, when its slime dies: a hero who stomps a slime bounces straight up and comes down
// on the trail it just left.
class SlimeBullet : public BulletEnemyCommond {
    LP_COMPONENT(SlimeBullet, BulletEnemyCommond)
  public:
    static constexpr double kLifetime = 1.1;
    static constexpr float kDryUpSeconds = 0.3f;

    void onStart() override;
    void onFrame() override;
    void onContactBegin(const eng::Contact&) override {}
    bool harmsHeroNow() const override { return !isDie && !makerDown(); }

    // The slime that dropped it.
    void setMaker(Entity& slime);

  private:
    bool makerDown() const;  // its slime died or is gone
    void dryUp();

    eng::Ref<Entity> maker_;
    bool hasMaker_ = false;
};

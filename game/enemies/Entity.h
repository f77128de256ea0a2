#pragma once
// The common base of the newer enemy species. The entity holds what every species shares: its
// tuning record, facing, health, sensors, the wait for its first appearance on screen, the
// damage rules the hero's stomps and shots go through, its death, and the way it drives its
// animator. It does not move itself: the state behaviours on its animator's states call the
// sensors, read the flags, move it and switch its parameters (SharedEnemyBehaviours.h).
//
// Facing: -1 faces and moves left, +1 right. Enemy art is drawn facing left, so the facing is
// shown by the local scale (-facingDirection, 1, 1).
// The right axis of an enemy is its own x axis turned by its rotation; the mirroring by scale
// does not turn it. The wall and trap rays run along it whatever the facing; the hero rays run
// toward the facing side.
//
// THE DAMAGE API (what the hero, its shots, item boxes and shells call):
//   getAndSetAttack(1, top, heroOnTheRight, star)  a contact with the hero; the result says
//                    what the hero does: kStompLanded (-1) bounce when it was a stomp without
//                    star power, kHarmless (0) nothing, kHurtsHero (1) take a hit
//   getAttack(1)     a hit by one of the hero's shots
//   Die()            kills at once (a box bumped from below, a rolling shell)
// A dying enemy (isDie) has its body collider off, so later contacts and shots miss it.

#include <string>

#include "engine/animator/animator.h"
#include "engine/core/core.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/draw_list.h"
#include "engine/render/particle_effect.h"
#include "engine/render/sprite.h"
#include "game/enemies/EntityDataATypeObject.h"
#include "game/roles/TakesGunHits.h"

class Entity : public eng::Component, public TakesGunHits {
    LP_COMPONENT(Entity, eng::Component)
  public:
    // Results of getAndSetAttack, as the hero's contact check reads them.
    static constexpr int kStompLanded = -1;  // hurt or killed: the hero bounces
    static constexpr int kHarmless = 0;      // settled, the hero is left alone
    static constexpr int kHurtsHero = 1;

    LP_FIELD(eng::Ref<EntityDataATypeObject>, entityData);
    LP_FIELD(int, facingDirection, = -1);
    eng::Ref<eng::PhysicsBody> rb;                        // set by init
    eng::Ref<eng::SpriteAnimator> anim;                   // set by init; may be replaced
    LP_FIELD(eng::Ref<eng::ParticleEffect>, myParticle);  // the dust effect
    // Sensor points (child objects placed by the content).
    LP_FIELD(eng::Ref<eng::SceneObject>, wallCheck);    // front of the body
    LP_FIELD(eng::Ref<eng::SceneObject>, ledgeCheck);   // ahead of the feet
    LP_FIELD(eng::Ref<eng::SceneObject>, playerCheck);  // origin of the hero rays
    LP_FIELD(eng::Ref<eng::SceneObject>, groundCheck);  // at the feet
    LP_FIELD(float, currentHealth, = 0);
    LP_FIELD(bool, IsFallGround, = false);
    eng::Ref<eng::Sprite> m_renderer;  // set by init: the first sprite on the object or below
    LP_FIELD(int, countTopHitToDie, = 0);
    LP_FIELD(bool, isStunned, = false);
    LP_FIELD(bool, isPlayerInMinAgroRange, = false);
    LP_FIELD(bool, isDectectingLedge, = false);  // true: ground under the ledge sensor
    LP_FIELD(bool, isDetectingWall, = false);
    LP_FIELD(bool, isDetectingTrap, = false);
    LP_FIELD(bool, performCloseRangeAction, = false);
    LP_FIELD(bool, isDie, = false);
    LP_FIELD(bool, isActive, = false);  // has been seen on screen

    // Prepares the entity from its record. Every species' start-up calls it first.
    void init();

    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override {}

    virtual void SetVelocity(float velocity);
    virtual void SetVelocity(float velocity, eng::Vec2 angle, int direction);

    virtual bool CheckWall();
    virtual bool CheckTrap();
    virtual bool CheckLedge();
    virtual bool CheckGround();
    virtual bool CheckPlayerInMinAgroRange();
    virtual bool CheckPlayerInMaxAgroRange();
    virtual bool CheckPlayerInCloseRangeAction();
    virtual void DoChecks();

    virtual void Flip();
    virtual void Flip(bool isEnemyMoveLeft);

    // A hit by one of the hero's shots.
    virtual void getAttack(int dame);
    void takeGunHit() override { getAttack(1); }
    // A contact with the hero; returns kStompLanded, kHarmless or kHurtsHero.
    virtual int getAndSetAttack(int dame, bool isCollitionTop, bool isCollitionLeft,
                                bool isStarEffet);
    virtual void Die();

    // The sensors as lines and circles, for the debug view of the level.
    virtual void drawSensors(eng::DrawList& list) const;
    // Every enemy's sensors (a render-system provider while the physics debug view is on).
    static void drawEverySensor(eng::DrawList& list);

    // Switches the animator to one boolean of the family; the others go false.
    virtual void MysetParamAnim(const std::string& namstace);
    virtual void setDust(const std::string& namstace);

    // A contact with anything on the "Trap" layer kills the enemy.
    void onContactBegin(const eng::Contact& contact) override;

    // The record in use: entityData, or the shared record of defaults when the content gave
    // none (read-only: a write there would change every record-less enemy).
    const EntityDataATypeObject& data() const;
    // The enemy's own record, to change its tuning while it plays; null without one.
    EntityDataATypeObject* ownData() const { return entityData.get(); }
    eng::Vec2 lastSetVelocity() const { return velocityWorkspace; }

  protected:
    // Sets one animator boolean; unknown names are the animator's to report.
    void setAnimBool(const std::string& name, bool value);
    // The local scale that shows the current facing.
    void applyFacingScale();

  private:
    bool rayHits(const eng::Ref<eng::SceneObject>& from, eng::Vec2 direction, float length,
                 eng::LayerMask mask) const;
    void reportMissing(const char* what) const;

    eng::Vec2 velocityWorkspace;  // the last velocity SetVelocity wrote
    mutable bool reportedMissing_ = false;
};

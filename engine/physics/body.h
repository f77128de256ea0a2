#pragma once
// A rigid body on an object. Colliders on the same object or on its descendants (down to the
// next body) become parts of it. The object's transform and the body stay in step: a moved
// transform moves the body at the next physics step; the body's motion moves the transform.
// Units: world units, seconds; gravity (0, -9.81) times the gravity scale; mass 1 by default,
// whatever the collider sizes.

#include "engine/core/core.h"

class b2Body;

namespace eng {

enum class BodyType { Dynamic, Kinematic, Static };
LP_ENUM_NAMES(BodyType, "Dynamic", "Kinematic", "Static");

class PhysicsBody : public Component {
    LP_COMPONENT(PhysicsBody, Component)
  public:
    LP_FIELD(BodyType, bodyType, = BodyType::Dynamic);
    LP_FIELD(float, gravityScale, = 1.f);
    LP_FIELD(float, mass, = 1.f);
    LP_FIELD(float, linearDrag, = 0.f);
    LP_FIELD(bool, freezeRotation, = true);
    LP_FIELD(bool, interpolate, = true);
    LP_FIELD(bool, bullet, = false);

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    void addImpulse(Vec2 impulse);  // changes velocity by impulse / mass at once
    void addForce(Vec2 force);      // applied over the next step
    void setGravityScale(float s);
    void setBodyType(BodyType t);
    bool isKinematic() const { return bodyType == BodyType::Kinematic; }
    // Off: the body takes no part in the simulation (no contacts, no motion).
    void setSimulated(bool on);
    bool simulated() const { return simulated_; }
    Vec2 bodyPosition() const;

    // Where to draw this body's object between physics steps, as an offset from its transform.
    Vec2 drawOffset() const;

    ~PhysicsBody() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    // ---- the physics world's: the Box2D body and the motion it last handed over
    friend class PhysicsWorld;
    b2Body* b2() const { return body_; }
    void setB2(b2Body* b) { body_ = b; }
    uint64_t syncedVersion = 0;
    Vec2 previousPosition, currentPosition;
    Vec2 pendingVelocity;
    bool hasPendingVelocity = false;

    b2Body* body_ = nullptr;
    bool simulated_ = true;
};

}  // namespace eng

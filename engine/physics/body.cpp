/*
 * Passes changes of velocity, force and type on to the Box2D body when there is one, and otherwise
 * keeps what it can in the component. Velocities and impulses given before the body exists gather
 * in pendingVelocity, while forces and spin are dropped. Enabling registers the component with the
 * physics world; disabling or destroying it takes it out again.
 */
#include "engine/physics/body.h"

#include <box2d/box2d.h>

#include "engine/physics/physics_limits.h"
#include "engine/physics/physics_world.h"

namespace eng {

Vec2 PhysicsBody::velocity() const {
    if (!body_) return pendingVelocity;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void PhysicsBody::setVelocity(Vec2 v) {
    v = physicsSafe(v, kMaxSpeed);
    if (!body_) {
        pendingVelocity = v;
        hasPendingVelocity = true;
        return;
    }
    body_->SetLinearVelocity({v.x, v.y});
    if (v.x != 0 || v.y != 0) body_->SetAwake(true);
}

float PhysicsBody::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : 0.f;
}

void PhysicsBody::setAngularVelocity(float dps) {
    if (body_) body_->SetAngularVelocity(physicsSafe(dps, kMaxRotation) * kDegToRad);
}

void PhysicsBody::addImpulse(Vec2 impulse) {
    impulse = physicsSafe(impulse, kMaxSpeed * kMaxMass);
    if (!body_) {
        // Impulse (6, 0) at mass 2 adds (3, 0) to the waiting velocity. A mass of zero or less
        // counts as 1, which avoids a division by zero.
        pendingVelocity += impulse / (mass > 0 ? mass : 1.f);
        hasPendingVelocity = true;
        return;
    }
    body_->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

void PhysicsBody::addForce(Vec2 force) {
    force = physicsSafe(force, kMaxSpeed * kMaxMass);
    if (body_) body_->ApplyForceToCenter({force.x, force.y}, true);
}

void PhysicsBody::setGravityScale(float s) {
    // The field keeps the value as given; only the Box2D body gets the limited one.
    gravityScale = s;
    if (body_) {
        body_->SetGravityScale(physicsSafe(s, kMaxGravityScale));
        // Box2D does not wake a body for a new gravity scale, so a sleeping one would stay where
        // it hangs.
        body_->SetAwake(true);
    }
}

void PhysicsBody::setBodyType(BodyType t) {
    bodyType = t;
    if (!body_) return;
    body_->SetType(t == BodyType::Dynamic     ? b2_dynamicBody
                   : t == BodyType::Kinematic ? b2_kinematicBody
                                              : b2_staticBody);
    body_->SetAwake(true);
    if (auto* w = PhysicsWorld::find()) w->markDirty();
}

void PhysicsBody::setSimulated(bool on) {
    simulated_ = on;
    if (body_) body_->SetEnabled(on);
}

Vec2 PhysicsBody::bodyPosition() const {
    if (!body_) return object().position2();
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

Vec2 PhysicsBody::drawOffset() const {
    if (!interpolate || !body_ || bodyType == BodyType::Static) return {};
    float a = Runtime::current().clock().physicsAlpha();
    // Drawn one step behind, blending from the previous step's position to the last one.
    Vec2 drawn = lerp(previousPosition, currentPosition, a);
    // With alpha 0.25, a previous x of 2 and a current x of 4, the object is drawn at 2.5, an
    // offset of -1.5.
    return drawn - currentPosition;
}

PhysicsBody::~PhysicsBody() {
    PhysicsWorld::bodyFreed();
}

void PhysicsBody::onEnable() {
    PhysicsWorld::get().registerBody(this);
}
void PhysicsBody::onDisable() {
    if (auto* w = PhysicsWorld::find()) w->unregisterBody(this);
}
void PhysicsBody::onDestroy() {
    if (auto* w = PhysicsWorld::find()) w->unregisterBody(this);
}

}  // namespace eng

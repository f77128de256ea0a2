/*
 * Registers the physics component classes, the body first and then the colliders; a new one needs
 * its own line here.
 */
#include "engine/physics/physics_classes.h"

#include "engine/physics/body.h"
#include "engine/physics/collider.h"

namespace eng {

void registerPhysicsClasses() {
    registerComponent<PhysicsBody>();
    registerComponent<Collider>();
    registerComponent<BoxCollision>();
    registerComponent<CircleCollision>();
    registerComponent<CapsuleCollision>();
    registerComponent<PolygonCollision>();
}

}  // namespace eng

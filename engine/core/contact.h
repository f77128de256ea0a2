#pragma once
// What a component hears of a solid contact. The colliders belong to the physics module; the
// core only passes them on.

#include "engine/core/math.h"

namespace eng {

class Collider;
class SceneObject;

struct Contact {
    Collider* self = nullptr;   // the collider of the object being told
    Collider* other = nullptr;  // the collider it touches
    SceneObject* otherObject = nullptr;
    Vec2 point;   // a contact point in world units (when there is one)
    Vec2 normal;  // from the other collider toward this one
    Vec2 relativeVelocity;
};

}  // namespace eng

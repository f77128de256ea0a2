#pragma once
// Questions asked of the physics world against a set of layers. Triggers count as hits, and a
// ray or line that starts inside a collider reports that collider at distance 0 (Box2D's own
// ray cast would miss it). Every query sees the world as of the last sync.

#include <optional>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/collider.h"

namespace eng {

struct RayHit {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;  // the collider's object
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;
};

struct Physics {
    // The nearest hit along the ray within `distance`.
    static std::optional<RayHit> raycast(Vec2 origin, Vec2 direction, float distance,
                                         LayerMask mask);
    // Every hit along the ray, nearest first.
    static std::vector<RayHit> raycastAll(Vec2 origin, Vec2 direction, float distance,
                                          LayerMask mask);
    static std::optional<RayHit> linecast(Vec2 from, Vec2 to, LayerMask mask);
    // The first collider found overlapping the shape, or null.
    static Collider* overlapCircle(Vec2 center, float radius, LayerMask mask);
    static std::vector<Collider*> overlapCircleAll(Vec2 center, float radius, LayerMask mask);
    static Collider* overlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask);
    static std::vector<Collider*> overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees,
                                                LayerMask mask);
    static Collider* overlapPoint(Vec2 point, LayerMask mask);
};

}  // namespace eng

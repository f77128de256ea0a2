/*
 * Answers ray, shape and point queries by collecting candidate fixtures from Box2D and turning
 * them back into colliders. The public calls reach the Box2D world through world(), which syncs
 * first, so components and transforms changed since the last step are seen. Box overlap only
 * proposes candidates; a layer check and an exact shape test then decide. Because one collider can
 * turn up through several fixtures, results are reduced to one entry per collider.
 */
#include "engine/physics/queries.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/physics_world.h"

namespace eng {
namespace {

Collider* queriedCollider(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

// Screens out fixtures with no collider in their user data, colliders already marked destroyed but
// still present in Box2D, and layers outside the mask.
bool accepts(b2Fixture* f, LayerMask mask) {
    Collider* c = queriedCollider(f);
    return c && !c->destroyed() && mask.has(c->object().layer());
}

b2World& world() {
    PhysicsWorld& w = PhysicsWorld::get();
    w.sync();
    return w.b2();
}

struct AabbQuery : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        // Only collects; Box2D compares enlarged bounding boxes here, so a reported fixture may
        // not touch the area at all.
        found.push_back(f);
        return true;
    }
};

struct RayCollector : b2RayCastCallback {
    LayerMask mask;
    float length = 0;
    std::vector<RayHit> hits;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
        if (!accepts(f, mask)) return -1;  // filter out, keep going
        Collider* c = queriedCollider(f);
        // Box2D gives the hit as a fraction of the segment, so length must equal the segment cast:
        // fraction 0.25 of an 8-unit ray is distance 2.
        hits.push_back({c, &c->object(), {p.x, p.y}, {n.x, n.y}, fraction * length, fraction});
        return 1;  // keep every hit; sorted afterwards
    }
};

// Colliders whose shape contains the point.
std::vector<Collider*> containing(b2World& w, Vec2 point, LayerMask mask) {
    AabbQuery q;
    constexpr float kTiny = 1e-4f;
    b2AABB box;
    box.lowerBound = {point.x - kTiny, point.y - kTiny};
    box.upperBound = {point.x + kTiny, point.y + kTiny};
    w.QueryAABB(&q, box);
    std::vector<Collider*> out;
    // TestPoint is the exact test. Edge and chain shapes have no interior, so they never contain a
    // point.
    for (b2Fixture* f : q.found)
        if (accepts(f, mask) && f->TestPoint({point.x, point.y})) {
            Collider* c = queriedCollider(f);
            if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        }
    return out;
}

std::vector<Collider*> overlapping(const b2Shape& shape, const b2Transform& xf, LayerMask mask) {
    b2World& w = world();
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    AabbQuery q;
    w.QueryAABB(&q, box);
    std::vector<Collider*> out;
    for (b2Fixture* f : q.found) {
        if (!accepts(f, mask)) continue;
        Collider* c = queriedCollider(f);
        if (std::find(out.begin(), out.end(), c) != out.end()) continue;
        const b2Transform& fxf = f->GetBody()->GetTransform();
        // A chain shape has one child per segment and Box2D tests them one at a time; the first
        // overlapping child settles the collider.
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
            if (b2TestOverlap(&shape, 0, f->GetShape(), i, xf, fxf)) {
                out.push_back(c);
                break;
            }
    }
    return out;
}

}  // namespace

std::vector<RayHit> Physics::raycastAll(Vec2 origin, Vec2 direction, float distance,
                                        LayerMask mask) {
    b2World& w = world();
    std::vector<RayHit> hits;
    Vec2 dir = direction.normalized();
    // Colliders the ray starts in are hit at once (distance 0).
    for (Collider* c : containing(w, origin, mask))
        hits.push_back({c, &c->object(), origin, -dir, 0.f, 0.f});
    // Box2D asserts on a ray of zero length, so a zero distance or direction leaves just the
    // colliders around the origin.
    if (distance > 0 && dir.length() > 0) {
        RayCollector rc;
        rc.mask = mask;
        rc.length = distance;
        Vec2 end = origin + dir * distance;
        w.RayCast(&rc, {origin.x, origin.y}, {end.x, end.y});
        // A collider already hit at the origin keeps its distance 0, even if the ray later meets
        // another of its fixtures.
        for (auto& h : rc.hits) {
            bool dup = std::any_of(hits.begin(), hits.end(),
                                   [&](const RayHit& x) { return x.collider == h.collider; });
            if (!dup) hits.push_back(h);
        }
    }
    // Being stable, the sort leaves equal fractions in the order found, which makes raycast's
    // choice among origin hits the first one found.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RayHit& a, const RayHit& b) { return a.fraction < b.fraction; });
    // One hit per collider: its nearest.
    std::vector<RayHit> unique;
    // Relies on the sort above: A at 0.2, B at 0.5 and A at 0.6 become A at 0.2, B at 0.5.
    for (auto& h : hits)
        if (std::none_of(unique.begin(), unique.end(),
                         [&](const RayHit& u) { return u.collider == h.collider; }))
            unique.push_back(h);
    return unique;
}

std::optional<RayHit> Physics::raycast(Vec2 origin, Vec2 direction, float distance,
                                       LayerMask mask) {
    auto all = raycastAll(origin, direction, distance, mask);
    if (all.empty()) return std::nullopt;
    return all.front();
}

std::optional<RayHit> Physics::linecast(Vec2 from, Vec2 to, LayerMask mask) {
    // From (0,0) to (3,4) casts 5 units along (0.6,0.8). Equal end points give distance 0, so only
    // colliders containing that point are reported.
    return raycast(from, to - from, (to - from).length(), mask);
}

std::vector<Collider*> Physics::overlapCircleAll(Vec2 center, float radius, LayerMask mask) {
    b2CircleShape c;
    c.m_p = {0, 0};
    // A zero or negative radius becomes a tiny circle, which acts almost like a point.
    c.m_radius = std::max(radius, 1e-4f);
    b2Transform xf;
    xf.Set({center.x, center.y}, 0);
    return overlapping(c, xf, mask);
}

Collider* Physics::overlapCircle(Vec2 center, float radius, LayerMask mask) {
    auto all = overlapCircleAll(center, radius, mask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider*> Physics::overlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask) {
    b2PolygonShape box;
    // SetAsBox takes half extents: size (2,1) passes 1 and 0.5. Negative sizes are mirrored, and
    // the floor keeps a flat box from becoming a degenerate polygon.
    box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, 1e-4f),
                 std::max(std::fabs(size.y) * 0.5f, 1e-4f));
    b2Transform xf;
    xf.Set({center.x, center.y}, angle * kDegToRad);
    return overlapping(box, xf, mask);
}

Collider* Physics::overlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask) {
    auto all = overlapBoxAll(center, size, angle, mask);
    return all.empty() ? nullptr : all.front();
}

Collider* Physics::overlapPoint(Vec2 point, LayerMask mask) {
    auto all = containing(world(), point, mask);
    return all.empty() ? nullptr : all.front();
}

}  // namespace eng

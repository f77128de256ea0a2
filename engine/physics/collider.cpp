/*
 * Checks whether Box2D can take a collider's shape and turns the shape into fixtures. shapeFault
 * goes through the pose and the common fields, then the size, then the outline. buildFixtures
 * places the shape in the body's frame and hands it to addFixture, which lists each fixture in the
 * collider. shapeVersion hashes the fields, so a change shows as a different number.
 * destroyFixtures empties the list again, and both disabling and destroying call it before they
 * unregister the collider.
 */
#include "engine/physics/collider.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstring>

#include "engine/physics/body.h"
#include "engine/physics/physics_limits.h"
#include "engine/physics/physics_world.h"

namespace eng {
namespace {
// Hashes the float's raw bits, so 0 and -0 give different results although they compare equal. The
// multiplication makes the order of the calls matter: swapping x and y changes the hash.
uint64_t mix(uint64_t h, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return (h ^ bits) * 1099511628211ull;
}
b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
// Shape-local point: scaled by the object's scale, rotated into the body's frame, moved there.
Vec2 place(Vec2 local, Vec2 relPos, float relRot, Vec2 scale) {
    // Scale has to come before rotation, as it acts along the shape's own axes. Local (1, 0) with
    // scale (2, 1), rotation 180 and relPos (5, 0) becomes (2, 0), then (-2, 0), and ends at (3,
    // 0).
    return relPos + Vec2{local.x * scale.x, local.y * scale.y}.rotated(relRot);
}
// Compares the turn at each corner: all must go the same way, so either winding passes. Nearly
// straight corners are skipped, and when no corner turns at all the sign stays 0 and the answer is
// false.
bool isConvex(const std::vector<b2Vec2>& p) {
    int sign = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        b2Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (std::fabs(cross) < 1e-6f) continue;
        int s = cross > 0 ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return sign != 0;
}
constexpr float kMinExtent = 0.005f;  // Box2D rejects degenerate polygons

std::string outside(Vec2 v, float limit) {
    // An empty string means within the limit; y is looked at only when x passes.
    std::string why = outsideLimit(v.x, -limit, limit);
    return why.empty() ? outsideLimit(v.y, -limit, limit) : why;
}
// A size as it reaches Box2D: scaled, and never past what it can hold.
std::string outsideSize(Vec2 size, Vec2 scale) {
    if (size.x < 0 || size.y < 0) return "a size must not be negative";
    return outside({size.x * scale.x, size.y * scale.y}, kMaxShapeSize);
}
}  // namespace

// The first fault found is the one reported. Scale and pose are checked before the size and the
// outline because those are multiplied and moved by them.
Collider::ShapeFault Collider::shapeFault(Vec2 relPos, float relRot, Vec2 scale) const {
    if (auto why = outside(scale, kMaxScale); !why.empty()) return {"scale", why};
    if (auto why = outside(relPos, kMaxCoordinate); !why.empty()) return {"position", why};
    if (auto why = outsideLimit(relRot, -kMaxRotation, kMaxRotation); !why.empty())
        return {"rotation", why};
    if (auto why = outside(offset, kMaxCoordinate); !why.empty()) return {"offset", why};
    if (auto why = outsideLimit(friction, 0, kMaxMaterial); !why.empty()) return {"friction", why};
    if (auto why = outsideLimit(bounciness, 0, kMaxMaterial); !why.empty())
        return {"bounciness", why};
    // A shape whose extent names no field, such as the polygon, skips the size check.
    if (Extent e = extent(); e.field)
        if (auto why = outsideSize(e.size, scale); !why.empty()) return {e.field, why};
    return outlineFault(relPos, relRot, scale);
}

Collider::ShapeFault PolygonCollision::outlineFault(Vec2 relPos, float relRot, Vec2 scale) const {
    if (points.empty()) return {};  // no points yet: no shape, no fault
    if (points.size() < 3) return {"points", "a polygon needs at least 3 points"};
    for (Vec2 p : points)
        if (auto why = outside(p, kMaxCoordinate); !why.empty()) return {"points", why};
    // Built as Box2D will build it: a small convex polygon has its near points welded and
    // needs three left; a loop stops the process on two neighbours closer than its slop.
    std::vector<b2Vec2> placed;
    // Distances are judged after scaling: points 1 apart at scale 0.001 land 0.001 apart, under
    // Box2D's default slop of 0.005.
    for (Vec2 p : points) placed.push_back(toB2(place(p + offset, relPos, relRot, scale)));
    // This choice must stay the same as in buildFixtures, or an outline would be checked as a
    // polygon and built as a chain.
    bool convex = placed.size() <= b2_maxPolygonVertices && isConvex(placed);
    std::vector<b2Vec2> kept;
    double area = 0;
    for (size_t i = 0; i < placed.size(); ++i) {
        b2Vec2 a = placed[i], b = placed[(i + 1) % placed.size()];
        if (!convex && b2Distance(a, b) <= b2_linearSlop)
            return {"points", "points " + std::to_string(i) + " and " +
                                  std::to_string((i + 1) % placed.size()) + " coincide"};
        bool unique = true;
        // Half the slop is the distance under which Box2D welds polygon points together.
        for (const b2Vec2& k : kept) unique = unique && b2Distance(a, k) >= 0.5f * b2_linearSlop;
        if (unique) kept.push_back(a);
        // Sums to twice the signed area, hence the halving and the fabs below. The unit square
        // from (0, 0) gives 0 + 1 + 1 + 0 = 2, an area of 1.
        area += double(a.x) * b.y - double(b.x) * a.y;
    }
    if (kept.size() < 3) return {"points", "the points coincide"};
    if (std::fabs(area) * 0.5 <= double(b2_linearSlop) * b2_linearSlop)
        return {"points", "the points enclose no area"};
    return {};
}

PhysicsBody* Collider::attachedBody() const {
    // The search starts at the collider's own object and goes up. A disabled body is passed over,
    // so the collider then falls to the next enabled one above.
    for (SceneObject* o = &object(); o; o = o->parent()) {
        if (auto* b = o->get<PhysicsBody>(); b && b->enabled()) return b;
    }
    return nullptr;
}

SceneObject* Collider::bodyObject() const {
    PhysicsBody* b = attachedBody();
    return b ? &b->object() : &object();
}

Collider::Bounds Collider::bounds() const {
    Bounds out;
    bool first = true;
    for (b2Fixture* f : fixtures) {
        // A chain has one child for each edge, each with its own box; the other shapes have a
        // single child.
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB box = f->GetAABB(i);
            if (first || box.lowerBound.x < out.min.x) out.min.x = box.lowerBound.x;
            if (first || box.lowerBound.y < out.min.y) out.min.y = box.lowerBound.y;
            if (first || box.upperBound.x > out.max.x) out.max.x = box.upperBound.x;
            if (first || box.upperBound.y > out.max.y) out.max.y = box.upperBound.y;
            first = false;
        }
    }
    // Without fixtures the bounds shrink to a point at the object's position.
    if (first) out.min = out.max = object().position2();
    return out;
}

// A new field that shapes the fixtures has to be mixed in here or in a subclass's override, or its
// changes go unnoticed.
uint64_t Collider::shapeVersion() const {
    uint64_t h = 1469598103934665603ull;
    h = mix(h, offset.x);
    h = mix(h, offset.y);
    h = mix(h, isTrigger ? 1.f : 0.f);
    h = mix(h, friction);
    h = mix(h, bounciness);
    return h;
}

void Collider::onEnable() {
    PhysicsWorld::get().registerCollider(this);
}
void Collider::onDisable() {
    destroyFixtures();
    if (auto* w = PhysicsWorld::find()) w->unregisterCollider(this);
}
void Collider::onDestroy() {
    destroyFixtures();
    if (auto* w = PhysicsWorld::find()) w->unregisterCollider(this);
}

void Collider::destroyFixtures() {
    // The fixtures go before the collider's own static body, since destroying a body frees its
    // fixtures and would leave dangling pointers in the list. A second call finds nothing left to
    // do. Box2D locks its world during a step, so this must not run from a contact callback.
    for (b2Fixture* f : fixtures) f->GetBody()->DestroyFixture(f);
    fixtures.clear();
    if (ownStaticBody) {
        ownStaticBody->GetWorld()->DestroyBody(ownStaticBody);
        ownStaticBody = nullptr;
    }
    builtOn = nullptr;
}

void Collider::addFixture(b2Body* body, const void* shape) {
    b2FixtureDef def;
    // CreateFixture clones the shape, so callers can pass one that lives on their stack.
    def.shape = static_cast<const b2Shape*>(shape);
    def.isSensor = isTrigger;
    def.friction = friction;
    def.restitution = bounciness;
    def.density = 1.f;
    // Lets code that holds only the fixture find its way back to the collider.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixtures.push_back(body->CreateFixture(&def));
}

void BoxCollision::buildFixtures(b2Body* body, Vec2 relPos, float relRot, Vec2 scale) {
    b2PolygonShape box;
    // A mirrored object has a negative scale, hence the fabs: width 2 at scale -1.5 gives a half
    // width of 1.5.
    float hx = std::max(kMinExtent, std::fabs(size.x * scale.x) * 0.5f);
    float hy = std::max(kMinExtent, std::fabs(size.y * scale.y) * 0.5f);
    box.SetAsBox(hx, hy, toB2(place(offset, relPos, relRot, scale)), relRot * kDegToRad);
    addFixture(body, &box);
}

uint64_t BoxCollision::shapeVersion() const {
    return mix(mix(Collider::shapeVersion(), size.x), size.y);
}

void CircleCollision::buildFixtures(b2Body* body, Vec2 relPos, float relRot, Vec2 scale) {
    b2CircleShape c;
    c.m_p = toB2(place(offset, relPos, relRot, scale));
    // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 at scale (2, -3)
    // becomes 1.5.
    c.m_radius = std::max(kMinExtent, radius * std::max(std::fabs(scale.x), std::fabs(scale.y)));
    addFixture(body, &c);
}

uint64_t CircleCollision::shapeVersion() const {
    return mix(Collider::shapeVersion(), radius);
}

void CapsuleCollision::buildFixtures(b2Body* body, Vec2 relPos, float relRot, Vec2 scale) {
    Vec2 s{std::fabs(size.x * scale.x), std::fabs(size.y * scale.y)};
    bool vertical = direction == CapsuleDirection::Vertical;
    float across = vertical ? s.x : s.y;  // diameter of the round ends
    float along = vertical ? s.y : s.x;
    float r = std::max(kMinExtent, across * 0.5f);
    Vec2 center = place(offset, relPos, relRot, scale);
    // The default size (0.5, 1) gives r = 0.25 and half = 0.25, so the circles reach 0.5 either
    // way, the full height of 1. When the length is no more than the width, half is 0 and both
    // circles share the centre, with no box between them.
    float half = std::max(0.f, along * 0.5f - r);  // from centre to each circle's centre
    Vec2 axis = (vertical ? Vec2{0, 1} : Vec2{1, 0}).rotated(relRot);
    for (float sgn : {-1.f, 1.f}) {
        b2CircleShape c;
        c.m_p = toB2(center + axis * (half * sgn));
        c.m_radius = r;
        addFixture(body, &c);
    }
    if (half > kMinExtent) {
        // Box2D grows every polygon by its skin (b2_polygonRadius); a box as wide as the circles
        // would stand out of them by that much and make a ledge at each end. Inset, its skin
        // meets the circles' tangents exactly: one smooth outline.
        b2PolygonShape box;
        float inner = std::max(kMinExtent, r - b2_polygonRadius);
        float hx = vertical ? inner : half, hy = vertical ? half : inner;
        box.SetAsBox(hx, hy, toB2(center), relRot * kDegToRad);
        addFixture(body, &box);
    }
}

uint64_t CapsuleCollision::shapeVersion() const {
    return mix(mix(mix(Collider::shapeVersion(), size.x), size.y),
               direction == CapsuleDirection::Vertical ? 0.f : 1.f);
}

void PolygonCollision::buildFixtures(b2Body* body, Vec2 relPos, float relRot, Vec2 scale) {
    // An empty outline passes shapeFault, so it has to be turned away here.
    if (points.size() < 3) return;
    std::vector<b2Vec2> pts;
    for (Vec2 p : points) pts.push_back(toB2(place(p + offset, relPos, relRot, scale)));
    if (pts.size() <= b2_maxPolygonVertices && isConvex(pts)) {
        b2PolygonShape poly;
        // Set works out the hull itself, so the points may run in either direction.
        poly.Set(pts.data(), static_cast<int>(pts.size()));
        addFixture(body, &poly);
        return;
    }
    // Too many points or not convex: a closed chain (hit from both sides in Box2D 2.4).
    b2ChainShape chain;
    chain.CreateLoop(pts.data(), static_cast<int>(pts.size()));
    addFixture(body, &chain);
}

uint64_t PolygonCollision::shapeVersion() const {
    // The sizes are compared first so that memcmp never reads past the shorter list, and empty
    // lists skip it because their data pointers may be null.
    bool same = hashedPoints_.size() == points.size() &&
                (points.empty() || std::memcmp(hashedPoints_.data(), points.data(),
                                               points.size() * sizeof(Vec2)) == 0);
    if (!same) {
        uint64_t h = 1469598103934665603ull;
        for (Vec2 p : points) h = mix(mix(h, p.x), p.y);
        pointsHash_ = h;
        hashedPoints_ = points;
    }
    // The common fields are hashed on every call, as the offset can change while the points stay
    // the same.
    return (Collider::shapeVersion() ^ pointsHash_) * 1099511628211ull;
}

}  // namespace eng

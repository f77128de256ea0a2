/*
 * Decides, contact by contact, whether a one-way collider is solid, by measuring both colliders
 * along its up. begin() stores a verdict in passes_, preSolve() may raise FromBelow to Solid,
 * drop() lowers Solid to Dropping, and end() erases the entry. The bool results tell the caller
 * whether a touch starts or ends. Only contacts in which oneWayOf() found a platform are stored,
 * so later code uses its outputs unchecked; a stored contact must stay alive, with its one-way
 * side unchanged, until end().
 */
#include "engine/physics/detail/one_way_contacts.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/math.h"
#include "engine/physics/collider.h"

namespace eng {
namespace {

Collider* colliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

struct Extent {
    // Starts inside out, so the first add() sets both ends; with no fixtures it stays that way.
    float lo = std::numeric_limits<float>::max();
    float hi = std::numeric_limits<float>::lowest();
    void add(float v, float radius) {
        lo = std::min(lo, v - radius);
        hi = std::max(hi, v + radius);
    }
};

// How far a fixture reaches along `n`, in world units, as it stands now.
void reach(const b2Fixture* f, b2Vec2 n, Extent& e) {
    const b2Transform& xf = f->GetBody()->GetTransform();
    const b2Shape* s = f->GetShape();
    // A radius reaches equally far in every direction, so it needs no turning; n must have length
    // 1. A point at 2 with radius 0.5 spans 1.5 to 2.5.
    auto at = [&](b2Vec2 local, float radius) { e.add(b2Dot(b2Mul(xf, local), n), radius); };
    switch (s->GetType()) {
        case b2Shape::e_circle:
            at(static_cast<const b2CircleShape*>(s)->m_p, s->m_radius);
            break;
        case b2Shape::e_polygon: {
            auto* p = static_cast<const b2PolygonShape*>(s);
            for (int i = 0; i < p->m_count; ++i) at(p->m_vertices[i], p->m_radius);
            break;
        }
        case b2Shape::e_edge: {
            auto* p = static_cast<const b2EdgeShape*>(s);
            at(p->m_vertex1, 0);
            at(p->m_vertex2, 0);
            break;
        }
        case b2Shape::e_chain: {
            auto* p = static_cast<const b2ChainShape*>(s);
            for (int i = 0; i < p->m_count; ++i) at(p->m_vertices[i], 0);
            break;
        }
        default:
            break;
    }
}

// A whole collider's reach (a capsule is three fixtures: they decide together).
Extent reach(const std::vector<b2Fixture*>& fixtures, b2Vec2 n) {
    Extent e;
    for (const b2Fixture* f : fixtures) reach(f, n, e);
    return e;
}

// The one-way collider's up: its body's angle plus the collider's turn on it (degrees).
b2Vec2 upOf(float turnOnBody, const b2Fixture* f) {
    // Angle 0 gives (0, 1); a quarter turn, 90 degrees, gives (-1, 0).
    float a = f->GetBody()->GetAngle() + turnOnBody * kDegToRad;
    return {-std::sin(a), std::cos(a)};
}

// The other's speed along the platform's up, relative to the platform.
float rising(const b2Fixture* platform, const b2Fixture* other, b2Vec2 n) {
    // Taking away the platform's velocity keeps a rider on a lift at 0: both moving up at 2 gives
    // 2 - 2.
    b2Vec2 v = other->GetBody()->GetLinearVelocity() - platform->GetBody()->GetLinearVelocity();
    return b2Dot(v, n);
}

constexpr float kRisingSpeed = 0.1f;  // slower than this along the up, a body is not rising

}  // namespace

bool OneWayContacts::above(const Collider& platform, const b2Fixture* pf, const Collider& other,
                           float tolerance) {
    b2Vec2 n = upOf(platform.builtRelRot, pf);
    // With the top at 5 and a tolerance of 0.1, a lowest point of 4.92 passes and 4.85 does not.
    // pf only supplies the body angle.
    return reach(other.fixtures, n).lo >= reach(platform.fixtures, n).hi - tolerance;
}

const Collider* OneWayContacts::oneWayOf(b2Contact* c, b2Fixture** platform, b2Fixture** other) {
    b2Fixture* a = c->GetFixtureA();
    b2Fixture* b = c->GetFixtureB();
    // Sensor pairs count as ordinary contacts: null here makes begin() return true without storing
    // anything.
    if (a->IsSensor() || b->IsSensor()) return nullptr;
    Collider* ca = colliderOf(a);
    Collider* cb = colliderOf(b);
    if (!ca || !cb) return nullptr;
    if (ca->oneWay) {
        *platform = a;
        *other = b;
        return ca;
    }
    if (cb->oneWay) {
        *platform = b;
        *other = a;
        return cb;
    }
    return nullptr;
}

OneWayContacts::Pass OneWayContacts::decide(b2Fixture* platform, b2Fixture* other, bool fresh) {
    const Collider& pc = *colliderOf(platform);
    const Collider& oc = *colliderOf(other);
    // A new contact is judged by position alone. A passing one must come nearer and stop rising:
    // at 0.08 under the top it would begin Solid, but stays FromBelow here.
    if (fresh) return above(pc, platform, oc, kAboveTolerance) ? Pass::Solid : Pass::FromBelow;
    bool standing = above(pc, platform, oc, kStandTolerance) &&
                    rising(platform, other, upOf(pc.builtRelRot, platform)) <= kRisingSpeed;
    return standing ? Pass::Solid : Pass::FromBelow;
}

bool OneWayContacts::begin(b2Contact* c) {
    b2Fixture *platform = nullptr, *other = nullptr;
    if (!oneWayOf(c, &platform, &other)) return true;
    // Another fixture pair of the same two colliders already decided: this one follows it, so
    // a capsule sinking through a dropped plank does not land on its next fixture.
    const Collider* pc = colliderOf(platform);
    const Collider* oc = colliderOf(other);
    Pass pass = decide(platform, other, /*fresh=*/true);
    for (auto& [contact, p] : passes_) {
        b2Fixture *pf = nullptr, *of = nullptr;
        oneWayOf(contact, &pf, &of);
        if (colliderOf(pf) == pc && colliderOf(of) == oc && p != Pass::Solid) pass = p;
    }
    passes_[c] = pass;
    return pass == Pass::Solid;
}

bool OneWayContacts::end(b2Contact* c) {
    auto it = passes_.find(c);
    if (it == passes_.end()) return true;
    bool solid = it->second == Pass::Solid;
    // Box2D can reuse a contact's memory, so a leftover entry could be taken for a later contact.
    passes_.erase(it);
    return solid;
}

bool OneWayContacts::preSolve(b2Contact* c) {
    auto it = passes_.find(c);
    if (it == passes_.end() || it->second == Pass::Solid) return false;
    // Dropping skips this check, or a body just dropped, still level with the top, would land
    // again at once.
    if (it->second == Pass::FromBelow) {
        b2Fixture *platform = nullptr, *other = nullptr;
        oneWayOf(c, &platform, &other);
        if (decide(platform, other, /*fresh=*/false) == Pass::Solid) {
            it->second = Pass::Solid;
            return true;
        }
    }
    // Box2D enables the contact again at its next update, so this is repeated every step.
    c->SetEnabled(false);
    return false;
}

std::vector<b2Contact*> OneWayContacts::drop(const b2Body* body) {
    std::vector<b2Contact*> dropped;
    for (auto& [contact, pass] : passes_) {
        b2Fixture *platform = nullptr, *other = nullptr;
        oneWayOf(contact, &platform, &other);
        if (pass != Pass::Solid || other->GetBody() != body) continue;
        pass = Pass::Dropping;
        other->GetBody()->SetAwake(true);  // a resting body sleeps: its contacts would not update
        dropped.push_back(contact);
    }
    return dropped;
}

bool OneWayContacts::holds(const Collider& oneWay, const b2Body* body) const {
    if (!oneWay.oneWay) return true;
    if (!body || oneWay.fixtures.empty()) return false;
    bool touching = false;
    for (const auto& [contact, pass] : passes_) {
        b2Fixture *platform = nullptr, *other = nullptr;
        oneWayOf(contact, &platform, &other);
        if (colliderOf(platform) != &oneWay || other->GetBody() != body) continue;
        if (pass == Pass::Solid) return true;
        touching = true;
    }
    // Touching, but every contact passes: height no longer matters.
    if (touching) return false;
    // With no contact, every solid collider on the body that is not one-way must be above the top;
    // with none of those, the answer is true.
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        const Collider* c = colliderOf(f);
        if (!f->IsSensor() && c && !c->oneWay &&
            !above(oneWay, oneWay.fixtures.front(), *c, kAboveTolerance))
            return false;
    }
    return true;
}

}  // namespace eng

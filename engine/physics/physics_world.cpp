#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <map>

#include "engine/physics/detail/one_way_contacts.h"
#include "engine/physics/physics_limits.h"

namespace eng {
namespace {
Collider* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}
constexpr float kPoseEpsilon = 1e-5f;
}  // namespace

struct PhysicsWorld::ContactRecord {
    Ref<Collider> a, b;
    bool trigger = false;
    Vec2 point, normal, relVel;  // normal from a toward b
};

struct PhysicsWorld::Listener : b2ContactListener {
    std::vector<ContactRecord> begun, ended;
    // Collider pairs touching now, in the order they began, with how many fixture pairs touch
    // (a capsule is three fixtures, but one collider begins and ends one contact).
    // A pair whose last fixture pair went away while one of its colliders was being rebuilt
    // (turned, scaled) is held until the step has seen the new fixtures: touching again, it
    // goes on as the same touch; not touching, it ends then.
    struct Touch {
        ContactRecord record;
        int fixturePairs = 0;
        bool held = false;
    };
    std::vector<Touch> touching;
    const Collider* rebuilding = nullptr;

    static ContactRecord record(b2Contact* c) {
        ContactRecord r;
        r.a = colliderOf(c->GetFixtureA());
        r.b = colliderOf(c->GetFixtureB());
        r.trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        if (!r.trigger && c->GetManifold()->pointCount > 0) {
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            r.point = {wm.points[0].x, wm.points[0].y};
            r.normal = {wm.normal.x, wm.normal.y};
        }
        b2Vec2 va = c->GetFixtureA()->GetBody()->GetLinearVelocity();
        b2Vec2 vb = c->GetFixtureB()->GetBody()->GetLinearVelocity();
        r.relVel = {vb.x - va.x, vb.y - va.y};
        return r;
    }
    std::vector<Touch>::iterator findPair(const Collider* a, const Collider* b) {
        return std::find_if(touching.begin(), touching.end(), [&](const Touch& t) {
            const Collider* x = t.record.a.get();
            const Collider* y = t.record.b.get();
            return (x == a && y == b) || (x == b && y == a);
        });
    }
    void BeginContact(b2Contact* c) override {
        auto it = findPair(colliderOf(c->GetFixtureA()), colliderOf(c->GetFixtureB()));
        if (it != touching.end()) {
            ++it->fixturePairs;
            it->held = false;
            return;
        }
        ContactRecord r = record(c);
        begun.push_back(r);
        touching.push_back({r, 1});
    }
    void EndContact(b2Contact* c) override {
        auto it = findPair(colliderOf(c->GetFixtureA()), colliderOf(c->GetFixtureB()));
        if (it == touching.end()) return;
        if (--it->fixturePairs > 0) return;
        if (rebuilding && (it->record.a.get() == rebuilding || it->record.b.get() == rebuilding)) {
            it->held = true;
            return;
        }
        ended.push_back(it->record);
        touching.erase(it);
    }
    // After a step: held pairs that did not touch again have ended.
    void endHeld() {
        for (auto it = touching.begin(); it != touching.end();) {
            if (it->held && it->fixturePairs == 0) {
                ended.push_back(it->record);
                it = touching.erase(it);
            } else {
                ++it;
            }
        }
    }
};

// Screens Box2D's contacts before the touch bookkeeping above hears of them:
// - one-way colliders: a contact passing through is no touch (detail/one_way_contacts.h);
// - moving bodies: a body standing on a kinematic one (a platform moved by code, a bobbing
//   plank) loses contact for a step now and then as it moves away underneath; such a touch
//   ends only once the two have stayed apart for kPartingSeconds, so standing on it is one
//   touch until the body leaves it.
struct PhysicsWorld::ScreenedListener final : Listener {
    static constexpr float kPartingSeconds = 0.1f;
    OneWayContacts oneWay;
    struct Parting {
        const Collider *a, *b;
        float left;
    };
    std::vector<Parting> parting;

    static bool moving(b2Contact* c) {
        return c->GetFixtureA()->GetBody()->GetType() == b2_kinematicBody ||
               c->GetFixtureB()->GetBody()->GetType() == b2_kinematicBody;
    }
    void stopParting(const Collider* a, const Collider* b) {
        std::erase_if(parting, [&](const Parting& p) {
            return (p.a == a && p.b == b) || (p.a == b && p.b == a);
        });
    }
    void touch(b2Contact* c) {
        stopParting(colliderOf(c->GetFixtureA()), colliderOf(c->GetFixtureB()));
        Listener::BeginContact(c);
    }
    void BeginContact(b2Contact* c) override {
        if (oneWay.begin(c)) touch(c);
    }
    void EndContact(b2Contact* c) override {
        if (!oneWay.end(c)) return;
        const Collider* a = colliderOf(c->GetFixtureA());
        const Collider* b = colliderOf(c->GetFixtureB());
        auto it = findPair(a, b);
        if (moving(c) && it != touching.end() && it->fixturePairs == 1 && !it->record.trigger) {
            it->fixturePairs = 0;
            parting.push_back({a, b, kPartingSeconds});
            return;
        }
        Listener::EndContact(c);
    }
    void PreSolve(b2Contact* c, const b2Manifold*) override {
        if (oneWay.preSolve(c)) touch(c);
    }
    // After each step: touches apart for long enough (or whose collider went) end.
    void endParted(float dt) {
        std::erase_if(parting, [&](Parting& p) {
            p.left -= dt;
            auto it = findPair(p.a, p.b);
            if (it == touching.end()) return true;
            const Collider* a = it->record.a.get();
            const Collider* b = it->record.b.get();
            bool gone = !a || !b || a->fixtures.empty() || b->fixtures.empty();
            if (p.left > 0 && !gone) return false;
            if (it->fixturePairs == 0) {
                ended.push_back(it->record);
                touching.erase(it);
            }
            return true;
        });
    }
    bool drop(const b2Body* body) {
        std::vector<b2Contact*> dropped = oneWay.drop(body);
        for (b2Contact* c : dropped) Listener::EndContact(c);
        return !dropped.empty();
    }
};

struct PhysicsWorld::Filter : b2ContactFilter {
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider* a = colliderOf(fa);
        Collider* b = colliderOf(fb);
        if (!a || !b) return false;
        return Layers::collides(a->object().layer(), b->object().layer());
    }
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2{kDefaultGravity.x, kDefaultGravity.y})),
      listener_(std::make_unique<ScreenedListener>()),
      filter_(std::make_unique<Filter>()) {
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(filter_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // Components may outlive the world only inside a runtime that is ending: drop our handles.
    for (Collider* c : colliders_) {
        c->fixtures.clear();
        c->ownStaticBody = nullptr;
        c->builtOn = nullptr;
    }
    for (PhysicsBody* b : bodies_) b->setB2(nullptr);
    world_->SetContactListener(nullptr);
}

PhysicsWorld* PhysicsWorld::find() {
    return Runtime::exists() ? Runtime::current().system<PhysicsWorld>() : nullptr;
}

PhysicsWorld& PhysicsWorld::get() {
    if (PhysicsWorld* w = find()) return *w;
    return *Runtime::current().ownSystem<PhysicsWorld>();
}

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}
void PhysicsWorld::setGravity(Vec2 g) {
    world_->SetGravity({g.x, g.y});
}

void PhysicsWorld::registerBody(PhysicsBody* b) {
    if (std::find(bodies_.begin(), bodies_.end(), b) == bodies_.end()) bodies_.push_back(b);
    forgetCarriers();
    dirty_ = true;
}

void PhysicsWorld::unregisterBody(PhysicsBody* b) {
    auto it = std::find(bodies_.begin(), bodies_.end(), b);
    if (it == bodies_.end()) return;
    bodies_.erase(it);
    forgetCarriers();
    if (b2Body* body = b->b2()) {
        // Colliders carried by this body lose their fixtures with it; they are rebuilt at the
        // next sync on whatever carries them then.
        for (Collider* c : colliders_)
            if (c->builtOn == body) {
                c->fixtures.clear();
                c->builtOn = nullptr;
            }
        b->hasPendingVelocity = true;
        b->pendingVelocity = b->velocity();
        world_->DestroyBody(body);
        b->setB2(nullptr);
    }
    dirty_ = true;
}

void PhysicsWorld::registerCollider(Collider* c) {
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end())
        colliders_.push_back(c);
    c->carrierEpoch = 0;  // found afresh: it may have been away while bodies came and went
    dirty_ = true;
}

void PhysicsWorld::unregisterCollider(Collider* c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
}

static b2BodyType toB2(BodyType t) {
    return t == BodyType::Dynamic     ? b2_dynamicBody
           : t == BodyType::Kinematic ? b2_kinematicBody
                                      : b2_staticBody;
}

static void applyMass(b2Body* body, float mass) {
    if (!body || body->GetType() != b2_dynamicBody) return;
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    float want = mass > 0 ? std::min(mass, kMaxMass) : 1.f;
    float k = md.mass > 0 ? want / md.mass : 1.f;
    md.mass = want;
    md.I = std::max(md.I * k, 1e-4f);
    body->SetMassData(&md);
}

// A resting body sleeps, and a sleeping body's contacts are not updated: a shape that appears
// over it (a fan's wind switched on, an area enabled) would never be felt.
void PhysicsWorld::wakeBodiesAt(const Collider& c) {
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody()->GetType() == b2_dynamicBody) f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    for (const b2Fixture* f : c.fixtures)
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
            world_->QueryAABB(&waker, f->GetAABB(i));
}

namespace {
// Bumps whenever a body is freed: a remembered carrier is never read after its body is gone,
// even one that went without being switched off first.
uint64_t gBodiesFreed = 0;
}  // namespace

void PhysicsWorld::bodyFreed() {
    ++gBodiesFreed;
}

PhysicsBody* PhysicsWorld::carrierOf(Collider& c) {
    if (uint64_t p = SceneObject::parentsEpoch(); p != carrierParents_ || gBodiesFreed != freed_) {
        carrierParents_ = p;
        freed_ = gBodiesFreed;
        forgetCarriers();
    }
    // A body being destroyed is passed over from the moment it is marked, as the walk does.
    if (c.carrierEpoch != carrierEpoch_ || (c.carrier && c.carrier->destroyed())) {
        c.carrier = c.attachedBody();
        c.carrierEpoch = carrierEpoch_;
    }
    return c.carrier;
}

b2Body* PhysicsWorld::bodyFor(Collider* c, Vec2& relPos, float& relRot, Vec3& scale) {
    SceneObject& co = c->object();
    scale = co.lossyScale();
    PhysicsBody* pb = carrierOf(*c);
    if (pb && pb->b2()) {
        if (c->ownStaticBody) {
            world_->DestroyBody(c->ownStaticBody);  // its fixtures go with it
            c->ownStaticBody = nullptr;
            c->fixtures.clear();
            c->builtOn = nullptr;
        }
        SceneObject& bo = pb->object();
        relPos = (co.position2() - bo.position2()).rotated(-bo.rotation());
        relRot = co.rotation() - bo.rotation();
        return pb->b2();
    }
    // No body: a static part of the level, on a body of its own placed at the object.
    relPos = {};
    relRot = 0;
    Vec2 p = physicsSafe(co.position2(), kMaxCoordinate);
    if (!c->ownStaticBody) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = {p.x, p.y};
        def.angle = physicsSafe(co.rotation(), kMaxRotation) * kDegToRad;
        c->ownStaticBody = world_->CreateBody(&def);
    } else {
        b2Vec2 bp = c->ownStaticBody->GetPosition();
        float ba = c->ownStaticBody->GetAngle();
        float angle = physicsSafe(co.rotation(), kMaxRotation) * kDegToRad;
        if (std::fabs(bp.x - p.x) > kPoseEpsilon || std::fabs(bp.y - p.y) > kPoseEpsilon ||
            std::fabs(ba - angle) > kPoseEpsilon)
            c->ownStaticBody->SetTransform({p.x, p.y}, angle);
    }
    return c->ownStaticBody;
}

void PhysicsWorld::syncBodies(bool moved) {
    for (PhysicsBody* pb : bodies_) {
        SceneObject& o = pb->object();
        float gravityScale = physicsSafe(pb->gravityScale, kMaxGravityScale);
        if (!pb->b2()) {
            Vec2 p = physicsSafe(o.position2(), kMaxCoordinate);
            b2BodyDef def;
            def.type = toB2(pb->bodyType);
            def.position = {p.x, p.y};
            def.angle = physicsSafe(o.rotation(), kMaxRotation) * kDegToRad;
            def.fixedRotation = pb->freezeRotation;
            def.gravityScale = gravityScale;
            def.linearDamping = std::max(0.f, physicsSafe(pb->linearDrag, kMaxDrag));
            def.bullet = pb->bullet;
            def.enabled = pb->simulated();
            if (pb->hasPendingVelocity) {
                Vec2 v = physicsSafe(pb->pendingVelocity, kMaxSpeed);
                def.linearVelocity = {v.x, v.y};
            }
            pb->hasPendingVelocity = false;
            pb->setB2(world_->CreateBody(&def));
            pb->previousPosition = pb->currentPosition = p;
            pb->syncedVersion = o.transformVersion();
            continue;
        }
        b2Body* body = pb->b2();
        if (body->GetGravityScale() != gravityScale) body->SetGravityScale(gravityScale);
        if (body->IsFixedRotation() != pb->freezeRotation)
            body->SetFixedRotation(pb->freezeRotation);
        if (moved && o.transformVersion() != pb->syncedVersion) {
            // Code moved the object (or an ancestor): the body jumps there.
            Vec2 p = physicsSafe(o.position2(), kMaxCoordinate);
            body->SetTransform({p.x, p.y}, physicsSafe(o.rotation(), kMaxRotation) * kDegToRad);
            body->SetAwake(true);
            pb->previousPosition = pb->currentPosition = p;
            pb->syncedVersion = o.transformVersion();
        }
    }
}

void PhysicsWorld::syncCollider(Collider* c, std::vector<PhysicsBody*>& massChanged) {
    Vec2 relPos;
    float relRot;
    Vec3 scale;
    b2Body* body = bodyFor(c, relPos, relRot, scale);
    c->syncedTransform = c->object().transformVersion();
    uint64_t shape = c->shapeVersion();
    bool same = c->builtOn == body && !c->fixtures.empty() &&
                std::fabs(c->builtRelPos.x - relPos.x) < kPoseEpsilon &&
                std::fabs(c->builtRelPos.y - relPos.y) < kPoseEpsilon &&
                std::fabs(c->builtRelRot - relRot) < kPoseEpsilon && c->builtScale == scale &&
                c->builtShapeVersion == shape;
    if (same) {
        if (c->builtLayer != c->object().layer()) {
            for (b2Fixture* f : c->fixtures) f->Refilter();
            c->builtLayer = c->object().layer();
        }
        return;
    }
    // On the same body the new shapes carry on the old ones' touches.
    if (c->builtOn == body) listener_->rebuilding = c;
    for (b2Fixture* f : c->fixtures) f->GetBody()->DestroyFixture(f);
    listener_->rebuilding = nullptr;
    c->fixtures.clear();
    auto [field, why] = c->shapeFault(relPos, relRot, scale.xy());
    if (why.empty()) {
        c->buildFixtures(body, relPos, relRot, scale.xy());
        c->refused.clear();
    } else if (c->refused != why) {
        log("Physics: " + c->object().path() + ": " + c->componentClass().name() + ": " + field +
            ": " + why + " (no collision built)");
        c->refused = why;
    }
    wakeBodiesAt(*c);
    c->builtOn = body;
    c->builtRelPos = relPos;
    c->builtRelRot = relRot;
    c->builtScale = scale;
    c->builtShapeVersion = shape;
    c->builtLayer = c->object().layer();
    if (PhysicsBody* pb = carrierOf(*c)) massChanged.push_back(pb);
}

void PhysicsWorld::sync() {
    // New bodies or colliders, a body type changed, or any object's parent changed: every
    // collider is looked at afresh. Otherwise only those whose object (or an ancestor) moved,
    // whose shape changed or that have no fixtures yet; with nothing moved at all, no
    // transform is read.
    const uint64_t parents = SceneObject::parentsEpoch();
    const uint64_t transforms = SceneObject::transformsEpoch();
    const bool all = dirty_ || parents != syncedParents_;
    const bool moved = all || transforms != syncedTransforms_;
    syncedParents_ = parents;
    syncedTransforms_ = transforms;
    if (all) forgetCarriers();
    syncBodies(moved);
    std::vector<PhysicsBody*>& massChanged = massChanged_;
    massChanged.clear();
    for (Collider* c : colliders_) {
        bool stale = all || c->fixtures.empty() || c->carrierEpoch != carrierEpoch_ ||
                     (moved && c->object().transformVersion() != c->syncedTransform) ||
                     c->shapeVersion() != c->builtShapeVersion;
        if (stale) {
            syncCollider(c, massChanged);
        } else if (c->builtLayer != c->object().layer()) {
            for (b2Fixture* f : c->fixtures) f->Refilter();
            c->builtLayer = c->object().layer();
        }
    }
    // A dynamic body whose mass drifted from its own (its last collider switched off, or it
    // turned dynamic after start) would no longer feel gravity or would weigh its shapes.
    for (PhysicsBody* pb : bodies_) {
        b2Body* body = pb->b2();
        float want = pb->mass > 0 ? std::min(pb->mass, kMaxMass) : 1.f;
        if (body && body->GetType() == b2_dynamicBody && std::fabs(body->GetMass() - want) > 1e-4f)
            massChanged.push_back(pb);
    }
    std::sort(massChanged.begin(), massChanged.end());
    massChanged.erase(std::unique(massChanged.begin(), massChanged.end()), massChanged.end());
    for (PhysicsBody* pb : massChanged) applyMass(pb->b2(), pb->mass);
    dirty_ = false;
}

void PhysicsWorld::physicsStep(float dt) {
    sync();
    if (dt <= 0) return;
    world_->Step(dt, 8, 3);
    listener_->endHeld();
    listener_->endParted(dt);
    for (PhysicsBody* pb : bodies_) {
        b2Body* body = pb->b2();
        if (!body || body->GetType() == b2_staticBody) continue;
        SceneObject& o = pb->object();
        b2Vec2 p = body->GetPosition();
        pb->previousPosition = pb->currentPosition;
        pb->currentPosition = {p.x, p.y};
        Vec3 cur = o.position();
        if (cur.x != p.x || cur.y != p.y) o.setPosition(Vec3{p.x, p.y, cur.z});
        if (!pb->freezeRotation) {
            // As setRotation would set it, but an unturned body (a resting one) touches nothing:
            // a touch would make every collider on it be looked at again next step.
            float degrees = body->GetAngle() * kRadToDeg;
            float local = o.parent() ? degrees - o.parent()->rotation() : degrees;
            if (std::bit_cast<uint32_t>(o.localRotation()) != std::bit_cast<uint32_t>(local))
                o.setLocalRotation(local);
        }
        pb->syncedVersion = o.transformVersion();
    }
    deliver();
}

namespace {
// The components that hear about a collider: its object's and, when a body on an ancestor
// carries it (`bodyObj`), that object's too. `hearers` is scratch space, kept by the caller.
template <class F>
void tell(Collider* c, SceneObject* bodyObj, std::vector<Ref<Component>>& hearers, F&& fn) {
    SceneObject* own = &c->object();
    auto callAll = [&](SceneObject* o) {
        // Copied first: a handler may add components.
        hearers.clear();
        for (auto& comp : o->components()) hearers.emplace_back(comp.get());
        for (auto& r : hearers)
            if (Component* comp = r.get(); comp && comp->created() && !comp->destroyed()) fn(*comp);
        hearers.clear();
    };
    callAll(own);
    if (bodyObj != own) callAll(bodyObj);
}

// What each side of a pair hears in one phase of delivery.
struct PhaseCalls {
    void (Component::*trigger)(Collider&);
    void (Component::*contact)(const Contact&);
    bool withPoint;  // an ending contact has no point, normal or speed any more
};
constexpr PhaseCalls kBegin{&Component::onTriggerEnter, &Component::onContactBegin, true};
constexpr PhaseCalls kStay{&Component::onTriggerStay, &Component::onContactStay, true};
constexpr PhaseCalls kEnd{&Component::onTriggerExit, &Component::onContactEnd, false};
}  // namespace

void PhysicsWorld::deliver() {
    // `self`'s components hear of `other`; the other collider may end while handlers run, so
    // it is read again for every component.
    auto tellSide = [this](Collider* self, const Ref<Collider>& other, bool trigger, Vec2 point,
                           Vec2 normal, Vec2 relVel, const PhaseCalls& calls) {
        PhysicsBody* carrier = carrierOf(*self);
        SceneObject* bodyObj = carrier ? &carrier->object() : &self->object();
        tell(self, bodyObj, hearersScratch_, [&](Component& c) {
            if (!other) return;
            if (trigger)
                (c.*calls.trigger)(*other.get());
            else if (calls.withPoint)
                (c.*calls.contact)({self, other.get(), &other->object(), point, normal, relVel});
            else
                (c.*calls.contact)({self, other.get(), &other->object(), {}, {}, {}});
        });
    };
    // Both sides of a pair, a first; each sees the normal pointing toward itself.
    auto deliverPair = [&](const ContactRecord& r, const PhaseCalls& calls) {
        Collider* a = r.a.get();
        Collider* b = r.b.get();
        if (!a || !b) return;
        tellSide(a, r.b, r.trigger, r.point, -r.normal, r.relVel, calls);
        tellSide(b, r.a, r.trigger, r.point, r.normal, -r.relVel, calls);
    };

    // Swapped, not moved: both sides keep what they have grown to.
    auto& begun = begunScratch_;
    auto& ended = endedScratch_;
    begun.clear();
    ended.clear();
    std::swap(begun, listener_->begun);
    std::swap(ended, listener_->ended);

    for (auto& r : begun) deliverPair(r, kBegin);
    // Stay: every pair touching now that did not just begin.
    auto& touching = touchingScratch_;
    touching.clear();
    for (auto& t : listener_->touching) touching.push_back(t.record);
    for (auto& r : touching) {
        bool fresh = std::any_of(begun.begin(), begun.end(), [&](const ContactRecord& x) {
            return x.a.get() == r.a.get() && x.b.get() == r.b.get();
        });
        if (!fresh) deliverPair(r, kStay);
    }
    touching.clear();
    // Drop pairs whose colliders are gone.
    std::erase_if(listener_->touching,
                  [](const Listener::Touch& t) { return !t.record.a || !t.record.b; });
    // Ended while handlers ran (disabled colliders).
    ended.insert(ended.end(), listener_->ended.begin(), listener_->ended.end());
    listener_->ended.clear();
    for (auto& r : ended) deliverPair(r, kEnd);
    begun.clear();
    ended.clear();
}

bool PhysicsWorld::dropThrough(PhysicsBody& body) {
    return body.b2() && listener_->drop(body.b2());
}

bool PhysicsWorld::holds(const Collider& collider, const PhysicsBody& body) const {
    return listener_->oneWay.holds(collider, body.b2());
}

std::vector<PhysicsWorld::DebugShape> PhysicsWorld::debugShapes() const {
    std::vector<DebugShape> out;
    for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        const b2Transform& xf = b->GetTransform();
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            DebugShape s;
            s.trigger = f->IsSensor();
            s.type = b->GetType() == b2_dynamicBody     ? BodyType::Dynamic
                     : b->GetType() == b2_kinematicBody ? BodyType::Kinematic
                                                        : BodyType::Static;
            const b2Shape* shape = f->GetShape();
            if (shape->GetType() == b2Shape::e_circle) {
                auto* c = static_cast<const b2CircleShape*>(shape);
                b2Vec2 ctr = b2Mul(xf, c->m_p);
                for (int i = 0; i < 16; ++i) {
                    float a = i * 2 * kPi / 16;
                    s.points.push_back(
                        {ctr.x + c->m_radius * std::cos(a), ctr.y + c->m_radius * std::sin(a)});
                }
            } else if (shape->GetType() == b2Shape::e_polygon) {
                auto* p = static_cast<const b2PolygonShape*>(shape);
                for (int i = 0; i < p->m_count; ++i) {
                    b2Vec2 v = b2Mul(xf, p->m_vertices[i]);
                    s.points.push_back({v.x, v.y});
                }
            } else if (shape->GetType() == b2Shape::e_chain) {
                auto* ch = static_cast<const b2ChainShape*>(shape);
                for (int i = 0; i < ch->m_count; ++i) {
                    b2Vec2 v = b2Mul(xf, ch->m_vertices[i]);
                    s.points.push_back({v.x, v.y});
                }
            }
            out.push_back(std::move(s));
        }
    }
    return out;
}

}  // namespace eng

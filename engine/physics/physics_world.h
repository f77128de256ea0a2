#pragma once
// The physics world: a System that steps Box2D at the runtime's fixed step and keeps bodies,
// colliders and transforms in step. Each physics step, in order:
//   1. sync      new or changed bodies and colliders get their Box2D parts; transforms that
//                code moved are pushed into their bodies
//   2. step      Box2D advances one fixed step (8 velocity, 3 position iterations)
//   3. write     dynamic and kinematic bodies move their objects
//   4. deliver   contacts and triggers that began, stayed or ended reach the components of
//                both objects (the collider's object and, when different, its body's object)
// Contacts are only recorded inside Box2D's callbacks and delivered afterwards, so handlers may
// create and destroy anything.

#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"

class b2World;

namespace eng {

class PhysicsWorld : public System {
  public:
    static constexpr Vec2 kDefaultGravity{0, -9.81f};

    PhysicsWorld();
    ~PhysicsWorld() override;
    // The world of the current runtime, created on first use.
    static PhysicsWorld& get();
    static PhysicsWorld* find();

    int order() const override { return 0; }
    void physicsStep(float dt) override;
    void sceneUnloading() override {}

    Vec2 gravity() const;
    void setGravity(Vec2 g);
    b2World& b2() { return *world_; }

    void registerBody(PhysicsBody* b);
    void unregisterBody(PhysicsBody* b);
    void registerCollider(Collider* c);
    void unregisterCollider(Collider* c);
    // Brings Box2D up to date with components and transforms (queries call it when needed).
    void sync();
    void markDirty() { dirty_ = true; }
    // A body's memory is going (PhysicsBody's destructor): no world may keep pointing at it.
    static void bodyFreed();

    // One-way colliders (detail/one_way_contacts.h). dropThrough: the body falls through every
    // one-way collider it stands on (their touches end now); false when it stood on none.
    // holds: whether `collider` bears `body` now (always, unless the collider is one-way).
    bool dropThrough(PhysicsBody& body);
    bool holds(const Collider& collider, const PhysicsBody& body) const;

    // Shapes for the debug view, in world units.
    struct DebugShape {
        std::vector<Vec2> points;  // polygon outline; a circle is given as many points
        bool trigger = false, enabled = true;
        BodyType type = BodyType::Static;
    };
    std::vector<DebugShape> debugShapes() const;

    struct ContactRecord;  // internal

  private:
    struct Listener;
    struct ScreenedListener;
    struct Filter;
    void deliver();
    void syncBodies(bool moved);
    void syncCollider(Collider* c, std::vector<PhysicsBody*>& massChanged);
    b2Body* bodyFor(Collider* c, Vec2& relPos, float& relRot, Vec3& scale);
    void wakeBodiesAt(const Collider& c);
    // The body carrying `c` (Collider::attachedBody), remembered until a body comes or goes
    // or any object changes parent.
    PhysicsBody* carrierOf(Collider& c);
    void forgetCarriers() { ++carrierEpoch_; }

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ScreenedListener> listener_;
    std::unique_ptr<Filter> filter_;
    std::vector<PhysicsBody*> bodies_;
    std::vector<Collider*> colliders_;
    bool dirty_ = true;
    // What the last sync saw (SceneObject's epochs): while they hold, nothing moved or changed
    // parent, and a step only looks for changed shapes and layers.
    uint64_t syncedTransforms_ = 0, syncedParents_ = 0;
    uint64_t carrierEpoch_ = 1, carrierParents_ = 0, freed_ = 0;
    std::vector<PhysicsBody*> massChanged_;
    // Delivery's lists, kept so that a step allocates nothing once they have grown.
    std::vector<ContactRecord> begunScratch_, endedScratch_, touchingScratch_;
    std::vector<Ref<Component>> hearersScratch_;
};

}  // namespace eng

#pragma once
// Collision shapes. A collider belongs to the nearest PhysicsBody on its object or above it;
// without one it is a static part of the level. Disabling a collider (or its object) takes it
// out of contacts and queries at once. The object's layer decides what it meets (layers.h).
// A one-way collider (a plank, a platform) holds only what comes down onto its up side: bodies
// pass through it from below and from the sides (detail/one_way_contacts.h); queries still see it.

#include <vector>

#include "engine/core/core.h"

class b2Fixture;
class b2Body;

namespace eng {

class PhysicsBody;

class Collider : public Component {
    LP_COMPONENT(Collider, Component)
  public:
    LP_FIELD(Vec2, offset, = {});
    LP_FIELD(bool, isTrigger, = false);
    LP_FIELD(float, friction, = 0.4f);
    LP_FIELD(float, bounciness, = 0.f);
    LP_FIELD(bool, oneWay, = false);

    virtual const char* kind() const { return "none"; }
    PhysicsBody* attachedBody() const;
    SceneObject* bodyObject() const;  // the object whose body carries this collider

    // Axis-aligned bounds in world units (from the shape as it is now).
    struct Bounds {
        Vec2 min, max;
        Vec2 center() const { return (min + max) * 0.5f; }
        Vec2 size() const { return max - min; }
    };
    Bounds bounds() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // The field Box2D could not take at this pose, and why; `why` is empty when the shape is
    // sound. The world builds no fixtures for a faulty shape (Box2D would stop the process).
    struct ShapeFault {
        std::string field, why;
    };
    ShapeFault shapeFault(Vec2 relPos, float relRot, Vec2 scale) const;

  protected:
    // The shape's size and the field that holds it ("size", "radius"), checked with the fields
    // every collider has; a shape without one (an outline) names no field.
    struct Extent {
        const char* field = nullptr;
        Vec2 size;
    };
    virtual Extent extent() const { return {}; }
    // What else of this shape Box2D could not take, once the common fields and the size pass.
    virtual ShapeFault outlineFault(Vec2, float, Vec2) const { return {}; }
    // Builds this collider's fixtures on `body`, given its pose relative to the body.
    virtual void buildFixtures(b2Body* body, Vec2 relPos, float relRot, Vec2 scale) = 0;
    // Changes whenever a field that shapes the fixtures changes.
    virtual uint64_t shapeVersion() const;
    void addFixture(b2Body* body, const void* shape);

  private:
    // ---- the physics world's: what it built for this collider, and from what
    friend class PhysicsWorld;
    friend class OneWayContacts;
    void destroyFixtures();
    std::string refused;  // the fault last logged for this collider, so it is logged once
    std::vector<b2Fixture*> fixtures;
    b2Body* ownStaticBody = nullptr;
    b2Body* builtOn = nullptr;
    Vec2 builtRelPos;
    float builtRelRot = 0;
    Vec3 builtScale;
    int builtLayer = -1;
    uint64_t builtShapeVersion = 0;
    // The body that carries this collider, as the world last found it (valid while the world's
    // carrier epoch is carrierEpoch), and the object's transform version it was last built at:
    // a step passes over a collider for which neither changed.
    PhysicsBody* carrier = nullptr;
    uint64_t carrierEpoch = 0;
    uint64_t syncedTransform = 0;
};

class BoxCollision : public Collider {
    LP_COMPONENT(BoxCollision, Collider)
  public:
    LP_FIELD(Vec2, size, = Vec2(1, 1));
    const char* kind() const override { return "box"; }

  protected:
    Extent extent() const override { return {"size", size}; }
    void buildFixtures(b2Body* body, Vec2 relPos, float relRot, Vec2 scale) override;
    uint64_t shapeVersion() const override;
};

class CircleCollision : public Collider {
    LP_COMPONENT(CircleCollision, Collider)
  public:
    LP_FIELD(float, radius, = 0.5f);
    const char* kind() const override { return "circle"; }

  protected:
    Extent extent() const override { return {"radius", {radius, radius}}; }
    void buildFixtures(b2Body* body, Vec2 relPos, float relRot, Vec2 scale) override;
    uint64_t shapeVersion() const override;
};

enum class CapsuleDirection { Vertical, Horizontal };
LP_ENUM_NAMES(CapsuleDirection, "Vertical", "Horizontal");

// Two half circles joined by straight sides, `size` across its whole extent; the outline is
// smooth, so nothing can rest on where the ends meet the sides.
class CapsuleCollision : public Collider {
    LP_COMPONENT(CapsuleCollision, Collider)
  public:
    LP_FIELD(Vec2, size, = Vec2(0.5f, 1.f));
    LP_FIELD(CapsuleDirection, direction, = CapsuleDirection::Vertical);
    const char* kind() const override { return "capsule"; }

  protected:
    Extent extent() const override { return {"size", size}; }
    void buildFixtures(b2Body* body, Vec2 relPos, float relRot, Vec2 scale) override;
    uint64_t shapeVersion() const override;
};

// A closed or open chain of points in the object's space (merged level geometry).
class PolygonCollision : public Collider {
    LP_COMPONENT(PolygonCollision, Collider)
  public:
    LP_FIELD(std::vector<Vec2>, points);
    const char* kind() const override { return "polygon"; }

  protected:
    ShapeFault outlineFault(Vec2 relPos, float relRot, Vec2 scale) const override;
    void buildFixtures(b2Body* body, Vec2 relPos, float relRot, Vec2 scale) override;
    uint64_t shapeVersion() const override;

  private:
    // Level outlines run to hundreds of points and are asked for their version every step:
    // their hash is worked out again only when the points differ from the ones it was made of.
    mutable std::vector<Vec2> hashedPoints_;
    mutable uint64_t pointsHash_ = 0;
};

}  // namespace eng

/*
 * Keeps numbers within what the physics world accepts, in two ways: physicsSafe() silently clamps
 * a value, while physicsFaults() walks an object tree and lists problems as text. An empty string
 * from outsideLimit() means the value is fine, and add() in checkTree() relies on that to skip it.
 */
#include "engine/physics/physics_limits.h"

#include <cmath>
#include <cstdio>

#include "engine/core/scene_object.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"

namespace eng {

float physicsSafe(float v, float limit) {
    // Must come first: each comparison with NaN is false, so the line below would return it
    // unchanged.
    if (std::isnan(v)) return 0.f;
    return v < -limit ? -limit : v > limit ? limit : v;
}

Vec2 physicsSafe(Vec2 v, float limit) {
    return {physicsSafe(v.x, limit), physicsSafe(v.y, limit)};
}

std::string outsideLimit(float v, float min, float max) {
    if (std::isnan(v)) return "is not a number";
    // Both bounds are allowed; an infinity falls through and is reported.
    if (v >= min && v <= max) return {};
    char buf[96];
    std::snprintf(buf, sizeof buf, "%g is outside %g..%g", v, min, max);
    return buf;
}

namespace {
std::string outsideBox(Vec2 v, float limit) {
    // Reports one axis only: y is looked at once x is fine.
    std::string why = outsideLimit(v.x, -limit, limit);
    return why.empty() ? outsideLimit(v.y, -limit, limit) : why;
}

void checkTree(const SceneObject& o, const std::string& path, std::vector<std::string>& out) {
    auto add = [&](const char* cls, const char* field, const std::string& why) {
        if (!why.empty()) out.push_back(path + cls + ": " + field + ": " + why);
    };
    bool physical = o.get<PhysicsBody>() || o.get<Collider>();
    // A plain object's transform is not checked, but its children still are.
    if (physical) {
        add("Transform", "position", outsideBox(o.localPosition().xy(), kMaxCoordinate));
        add("Transform", "rotation", outsideLimit(o.localRotation(), -kMaxRotation, kMaxRotation));
    }
    if (const auto* b = o.get<PhysicsBody>()) {
        const char* cls = b->componentClass().name().c_str();
        add(cls, "gravityScale",
            outsideLimit(b->gravityScale, -kMaxGravityScale, kMaxGravityScale));
        add(cls, "mass", outsideLimit(b->mass, 0, kMaxMass));
        add(cls, "linearDrag", outsideLimit(b->linearDrag, 0, kMaxDrag));
    }
    for (const auto& c : o.components())
        if (const auto* col = dynamic_cast<const Collider*>(c.get())) {
            // Checked with no offset or turn; syncCollider() passes the real ones.
            auto [field, why] = col->shapeFault({}, 0, o.lossyScale().xy());
            add(col->componentClass().name().c_str(), field.c_str(), why);
        }
    for (const auto& child : o.children()) checkTree(*child, path + child->name() + ": ", out);
}
}  // namespace

std::vector<std::string> physicsFaults(const SceneObject& root) {
    std::vector<std::string> out;
    checkTree(root, "", out);
    return out;
}

}  // namespace eng

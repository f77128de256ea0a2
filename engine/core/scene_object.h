#pragma once
// An object of a scene: a name, a tag, a physics layer, an active flag, a transform, children
// and components. Objects own their children and their components. The transform is local to
// the parent: world position = parent position + parent rotation applied to (parent scale *
// local position); world rotation adds up; scale multiplies (negative x scale mirrors).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/tracked.h"

namespace eng {

class Component;
class Runtime;

class SceneObject : public Tracked {
  public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // ---- identity
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int layer);
    // Names from the root, joined by "/".
    std::string path() const;

    // ---- activity
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    bool inScene() const { return inScene_; }
    bool destroyed() const { return destroyed_; }

    // ---- transform
    Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(Vec3 p) {
        localPos_ = p;
        touch();
    }
    void setLocalPosition(Vec2 p) { setLocalPosition(Vec3(p, localPos_.z)); }
    float localRotation() const { return localRot_; }
    void setLocalRotation(float degrees) {
        localRot_ = degrees;
        touch();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        touch();
    }

    Vec3 position() const;
    void setPosition(Vec3 world);
    void setPosition(Vec2 world) { setPosition(Vec3(world, position().z)); }
    Vec2 position2() const { return position().xy(); }
    void translate(Vec2 worldDelta) { setPosition(position2() + worldDelta); }
    float rotation() const;
    void setRotation(float worldDegrees);
    Vec3 lossyScale() const;
    // The object's own axes in world space (rotation only, unit length).
    Vec2 right() const { return Vec2{1, 0}.rotated(rotation()); }
    Vec2 up() const { return Vec2{0, 1}.rotated(rotation()); }
    Vec2 transformPoint(Vec2 local) const;
    Vec2 inverseTransformPoint(Vec2 world) const;
    // Bumps whenever this object's or an ancestor's transform may have changed.
    uint64_t transformVersion() const;
    // Bump on any object's transform or parent change / on any parent change only: between two
    // reads that match, nothing moved / every object kept its ancestors.
    static uint64_t transformsEpoch();
    static uint64_t parentsEpoch();

    // ---- hierarchy
    SceneObject* parent() const { return parent_; }
    // Moves this object under another (nullptr: to the root); keeps the world pose by default.
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    SceneObject& childAt(size_t i) const;  // std::out_of_range past the end
    SceneObject* child(std::string_view name) const;
    // "a/b/c" below this object, inactive ones included.
    SceneObject* find(std::string_view path) const;
    SceneObject* findDescendant(std::string_view name) const;
    bool isDescendantOf(const SceneObject* other) const;
    SceneObject* root();

    // Adds a new child object (entering the scene when this object is in it).
    SceneObject* addChild(std::string name);
    SceneObject* addChild(std::unique_ptr<SceneObject> child);
    std::unique_ptr<SceneObject> detachChild(SceneObject* child);

    // ---- components
    template <class T, class... Args>
    T* add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        addComponent(std::move(c));
        return raw;
    }
    Component* addComponent(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The first (not ended) component of type T, or null. Answers are kept per type until the
    // object's components change: dynamic_cast across modules compares type names, and the
    // same few lookups run for every object every frame.
    template <class T>
    T* get() const {
        return static_cast<T*>(lookup<T>().first);
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        appendAll<T>(out);
        return out;
    }
    // This object first, then its descendants depth first.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = get<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->getInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* getInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->get<T>()) return t;
        return nullptr;
    }

    // A deep copy: children, components and their registered field values; references from
    // fields into the copied tree are redirected to the copy. The copy is not in any scene.
    std::unique_ptr<SceneObject> clone() const;

    // Survives scene changes (root objects only; a child follows its root).
    void keepAcrossScenes() { keep_ = true; }
    bool keptAcrossScenes() const { return keep_; }

  private:
    friend class Runtime;
    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        appendAll<T>(out);
        for (auto& ch : children_) ch->collect<T>(out, includeInactive);
    }

    // One kept answer: the first match and whether there are more (getAll then casts again).
    struct Lookup {
        const void* type;
        void* first;
        bool more;
    };
    // Distinct per type (a module may hold its own copy: that only costs a second entry).
    template <class T>
    static constexpr char kLookupType = 0;
    template <class T>
    Lookup lookup() const {
        const void* type = &kLookupType<T>;
        for (const Lookup& l : lookups_)
            if (l.type == type) return l;
        Lookup l{type, nullptr, false};
        for (auto& c : components_) {
            if (c->destroyed()) continue;
            if (T* t = dynamic_cast<T*>(c.get())) {
                if (l.first) {
                    l.more = true;
                    break;
                }
                l.first = const_cast<void*>(static_cast<const volatile void*>(t));
            }
        }
        lookups_.push_back(l);
        return l;
    }
    template <class T>
    void appendAll(std::vector<T*>& out) const {
        Lookup l = lookup<T>();
        if (!l.more) {
            if (l.first) out.push_back(static_cast<T*>(l.first));
            return;
        }
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    }
    // Drops the kept lookups: a component was added, ended or removed.
    void componentsChanged() const {
        lookups_.clear();
        sceneChanged();
    }
    static void activityChanged();
    // Bumps on anything that can change a search of the scene's components: a component
    // joining or ending, an object's activity or parent, the runtime's list of roots.
    static void sceneChanged();
    static uint64_t sceneEpoch();
    void touch();
    void cloneInto(SceneObject& copy, struct RemapTable& table) const;
    // The world transform, cached: valid while no object's transform or parent has changed
    // since it was checked. One counter for every object, so a move never walks its
    // descendants; after a move each object checks its inputs once and works its pose out
    // again only when they changed.
    struct WorldPose {
        Vec3 position;
        float rotation = 0;
        Vec3 scale{1, 1, 1};
    };
    const WorldPose& world() const;
    static void transformsChanged();

    std::string name_, tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true, inScene_ = false, destroyed_ = false, keep_ = false;
    Vec3 localPos_;
    float localRot_ = 0;
    Vec3 localScale_{1, 1, 1};
    uint64_t version_ = 1;
    mutable WorldPose world_;
    mutable uint64_t worldEpoch_ = 0;  // the counter's value world_ was last checked at
    // What world_ was worked out from, and its own number for the children to compare.
    struct PoseInputs {
        const SceneObject* parent = nullptr;
        uint64_t parentSerial = 0, version = 0;
    };
    mutable PoseInputs worldFrom_;
    mutable uint64_t worldSerial_ = 0;
    // activeInHierarchy, kept the same way against a counter of activity and parent changes.
    mutable bool activeCached_ = false;
    mutable uint64_t activeEpoch_ = 0;
    mutable std::vector<Lookup> lookups_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::get() const {
    return object_ ? object_->get<T>() : nullptr;
}

}  // namespace eng

/*
 * Keeps the object tree's links, active flags and transforms, and caches what is worked out from
 * them: world poses and activity through parents. A change never walks the descendants. It bumps
 * counters shared by all objects, and the next read compares its stored count and works the value
 * out again if needed, asking the parent first. Const reads write these caches, so concurrent use
 * needs outside synchronization. Objects in a scene also report activity changes, new children and
 * new components to Runtime, after their own links are in place.
 */
#include "engine/core/scene_object.h"

#include <stdexcept>

#include "engine/core/runtime.h"

namespace eng {
namespace {
// Bumps on every change of any transform or parent; cached world poses older than it are stale.
uint64_t gWorldPoseEpoch = 1;
uint64_t gParentsEpoch = 1;  // bumps whenever any object's parent changes
// Numbers every worked-out world pose: a child's pose is stale when its parent's number moved.
uint64_t gWorldPoseSerial = 0;
// Bumps on every change of an active flag or a parent; cached activeInHierarchy older is stale.
uint64_t gActivityEpoch = 1;
// Starts at 1, like the other epochs, while the stored copies start at 0, so a first read cannot
// match by accident.
uint64_t gSceneEpoch = 1;
}  // namespace

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}
SceneObject::~SceneObject() = default;

// A layer outside 0..kCount-1 is ignored and the old one stays.
void SceneObject::setLayer(int layer) {
    if (layer >= 0 && layer < Layers::kCount) layer_ = layer;
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

// The parent answers through its own cache, so a chain of ancestors is walked at most once per
// activity change, however many objects below it ask.
bool SceneObject::activeInHierarchy() const {
    if (activeEpoch_ != gActivityEpoch) {
        activeCached_ = active_ && (!parent_ || parent_->activeInHierarchy());
        activeEpoch_ = gActivityEpoch;
    }
    return activeCached_;
}

void SceneObject::activityChanged() {
    ++gActivityEpoch;
    ++gSceneEpoch;
}

void SceneObject::sceneChanged() {
    ++gSceneEpoch;
}

uint64_t SceneObject::sceneEpoch() {
    return gSceneEpoch;
}

// The flag and the epoch change before the runtime is told, so activeInHierarchy already gives the
// new answer inside activationChanged.
void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    activityChanged();
    if (inScene_ && Runtime::exists()) Runtime::current().activationChanged(*this);
}

// version_ says whose transform changed; the shared epoch makes every object check its inputs on
// its next read.
void SceneObject::touch() {
    ++version_;
    transformsChanged();
}

void SceneObject::transformsChanged() {
    ++gWorldPoseEpoch;
}

uint64_t SceneObject::transformsEpoch() {
    return gWorldPoseEpoch;
}
uint64_t SceneObject::parentsEpoch() {
    return gParentsEpoch;
}

const SceneObject::WorldPose& SceneObject::world() const {
    if (worldEpoch_ == gWorldPoseEpoch) return world_;
    // Something moved somewhere: work the pose out again only when this object's own
    // transform, its parent or the parent's pose changed since (most objects stand still).
    const WorldPose* p = parent_ ? &parent_->world() : nullptr;
    // Read after parent_->world() above, which may have just given the parent a new serial.
    const uint64_t parentSerial = parent_ ? parent_->worldSerial_ : 0;
    // The first call always gets in here, since version_ starts at 1 and the remembered version at
    // 0.
    if (worldFrom_.parent != parent_ || worldFrom_.parentSerial != parentSerial ||
        worldFrom_.version != version_) {
        if (!p) {
            world_ = {localPos_, localRot_, localScale_};
        } else {
            // Scale comes before rotation. With the parent at (10, 0), rotated 180 and scaled by
            // 2, local (1, 0) becomes (2, 0), then (-2, 0), and lands at (8, 0).
            Vec2 off =
                Vec2{localPos_.x * p->scale.x, localPos_.y * p->scale.y}.rotated(p->rotation);
            world_.position = {p->position.x + off.x, p->position.y + off.y,
                               p->position.z + localPos_.z};
            // Angles are summed without wrapping: 350 + 20 gives 370.
            world_.rotation = p->rotation + localRot_;
            world_.scale = {p->scale.x * localScale_.x, p->scale.y * localScale_.y,
                            p->scale.z * localScale_.z};
        }
        worldFrom_ = {parent_, parentSerial, version_};
        // A fresh number tells the children that this pose was worked out again. Objects whose
        // inputs match keep their serial, so the work stops there for their subtrees.
        worldSerial_ = ++gWorldPoseSerial;
    }
    // Stamped even when nothing was recomputed, so further reads return at once until something
    // moves.
    worldEpoch_ = gWorldPoseEpoch;
    return world_;
}

// Versions only grow, so while the ancestors stay the same the sum changes whenever any of them is
// touched.
uint64_t SceneObject::transformVersion() const {
    uint64_t v = 0;
    for (const SceneObject* o = this; o; o = o->parent_) v += o->version_;
    return v;
}

Vec3 SceneObject::position() const {
    return parent_ ? world().position : localPos_;
}

void SceneObject::setPosition(Vec3 world) {
    if (!parent_) {
        setLocalPosition(world);
        return;
    }
    Vec2 local = parent_->inverseTransformPoint(world.xy());
    // The parent's scale and rotation do not act on z, matching world(), so z is a plain
    // difference.
    setLocalPosition(Vec3(local, world.z - parent_->position().z));
}

float SceneObject::rotation() const {
    return parent_ ? world().rotation : localRot_;
}

void SceneObject::setRotation(float worldDegrees) {
    setLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

Vec3 SceneObject::lossyScale() const {
    return parent_ ? world().scale : localScale_;
}

Vec2 SceneObject::transformPoint(Vec2 local) const {
    Vec3 s = lossyScale();
    Vec2 p = position().xy();
    return p + Vec2{local.x * s.x, local.y * s.y}.rotated(rotation());
}

// Undoes transformPoint in reverse order: position, rotation, then scale. An axis whose scale is
// nearly zero gives 0 instead of an infinite value.
Vec2 SceneObject::inverseTransformPoint(Vec2 world) const {
    Vec3 s = lossyScale();
    Vec2 d = (world - position().xy()).rotated(-rotation());
    auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-8f ? 0.f : a / b; };
    return {safeDiv(d.x, s.x), safeDiv(d.y, s.y)};
}

// The object goes to the end of its new siblings. Without keepWorldPose the local values stay, so
// the object may jump in the world.
void SceneObject::setParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->isDescendantOf(this)) return;  // would make a cycle
    // Read before the links change, because these getters go through parent_.
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();

    std::unique_ptr<SceneObject> self;
    Runtime* rt = Runtime::exists() ? &Runtime::current() : nullptr;
    if (parent_) {
        self = parent_->detachChild(this);
    } else if (rt && inScene_) {
        auto& roots = const_cast<std::vector<std::unique_ptr<SceneObject>>&>(rt->roots());
        for (auto it = roots.begin(); it != roots.end(); ++it)
            if (it->get() == this) {
                // Taken out before the erase, which would otherwise destroy this object.
                self = std::move(*it);
                roots.erase(it);
                break;
            }
    }
    if (!self) return;  // a detached root is owned by its caller; it cannot be moved here
    bool wasActive = activeInHierarchy();
    parent_ = newParent;
    ++gParentsEpoch;
    transformsChanged();
    activityChanged();
    if (newParent) {
        newParent->children_.push_back(std::move(self));
    } else {
        auto& roots = const_cast<std::vector<std::unique_ptr<SceneObject>>&>(rt->roots());
        roots.push_back(std::move(self));
    }
    if (keepWorldPose) {
        setPosition(worldPos);
        setRotation(worldRot);
        // A world scale of 3 under a parent scale of 2 is stored as 1.5. If the parent's scale is
        // nearly zero, the world scale itself is stored.
        Vec3 ps = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
        auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-8f ? a : a / b; };
        setLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                       safeDiv(worldScale.z, ps.z)});
    }
    // Without keepWorldPose no setter has run, so this is what advances version_.
    touch();
    if (rt && inScene_ && wasActive != activeInHierarchy()) rt->activationChanged(*this);
}

SceneObject& SceneObject::childAt(size_t i) const {
    if (i >= children_.size())
        throw std::out_of_range("child " + std::to_string(i) + " of '" + name_ + "'");
    return *children_[i];
}

// Direct children only, inactive ones included; among equal names the first in child order wins.
SceneObject* SceneObject::child(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name && !c->destroyed_) return c.get();
    return nullptr;
}

// For "a/b" the first pass looks up "a", the second "b" below it; a missing step ends the loop
// with null. Empty parts are not skipped: "a/" looks for a child with an empty name below "a".
SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        cur = cur->child(path.substr(start, end - start));
        start = end + 1;
        if (end == path.size()) break;
    }
    return const_cast<SceneObject*>(cur);
}

// Each child's subtree is searched before the next sibling, so a deep match under the first child
// beats a direct second child.
SceneObject* SceneObject::findDescendant(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name && !c->destroyed_) return c.get();
        if (SceneObject* d = c->findDescendant(name)) return d;
    }
    return nullptr;
}

// An object is not its own descendant, which is why setParent tests for itself separately.
bool SceneObject::isDescendantOf(const SceneObject* other) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == other) return true;
    return false;
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

SceneObject* SceneObject::addChild(std::string name) {
    return addChild(std::make_unique<SceneObject>(std::move(name)));
}

// The child must not be null. Its local transform is kept, so its world pose now follows this
// object, unlike setParent's default.
SceneObject* SceneObject::addChild(std::unique_ptr<SceneObject> child) {
    SceneObject* raw = child.get();
    raw->parent_ = this;
    ++gParentsEpoch;
    transformsChanged();
    activityChanged();
    children_.push_back(std::move(child));
    if (inScene_ && Runtime::exists()) Runtime::current().objectEntered(*raw);
    return raw;
}

// Ownership passes to the caller, and dropping the result destroys the object. Returns null unless
// the object is a direct child.
std::unique_ptr<SceneObject> SceneObject::detachChild(SceneObject* child) {
    for (auto it = children_.begin(); it != children_.end(); ++it)
        if (it->get() == child) {
            auto out = std::move(*it);
            children_.erase(it);
            out->parent_ = nullptr;
            ++gParentsEpoch;
            transformsChanged();
            activityChanged();
            return out;
        }
    return nullptr;
}

Component* SceneObject::addComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->attach(this);
    components_.push_back(std::move(c));
    // Must follow the push: a kept "none found" answer for this type would otherwise hide the new
    // component.
    componentsChanged();
    if (inScene_ && Runtime::exists()) Runtime::current().componentAdded(*raw);
    return raw;
}

std::unique_ptr<SceneObject> SceneObject::clone() const {
    RemapTable table;
    auto copy = std::make_unique<SceneObject>(name_);
    cloneInto(*copy, table);
    // References held by the copy's fields that point into the original tree follow the copy.
    std::function<void(SceneObject&)> fix = [&](SceneObject& o) {
        for (auto& c : o.components_)
            c->componentClass().forEachField([&](const FieldInfo& f) {
                if (f.remap) f.remap(*c, table);
            });
        for (auto& ch : o.children_) fix(*ch);
    };
    // Runs once the whole tree is copied, since a field may refer to an object or component that
    // is copied later than its holder.
    fix(*copy);
    return copy;
}

// Fills the table from originals to copies as it goes down. The keep, in-scene and destroyed flags
// are not copied, so the copy starts with their defaults.
void SceneObject::cloneInto(SceneObject& copy, RemapTable& table) const {
    table.objects[this] = &copy;
    copy.tag_ = tag_;
    copy.layer_ = layer_;
    copy.active_ = active_;
    copy.localPos_ = localPos_;
    copy.localRot_ = localRot_;
    copy.localScale_ = localScale_;
    transformsChanged();
    activityChanged();
    copy.componentsChanged();
    for (auto& c : components_) {
        if (c->destroyed()) continue;
        auto cc = c->cloneFields();
        // A component that yields no copy is left out and gets no table entry.
        if (!cc) continue;
        table.components[c.get()] = cc.get();
        cc->attach(&copy);
        copy.components_.push_back(std::move(cc));
    }
    for (auto& ch : children_) {
        if (ch->destroyed_) continue;
        auto chc = std::make_unique<SceneObject>(ch->name_);
        // Linked directly rather than through addChild, as the copy is in no scene and has nothing
        // to report to the runtime.
        chc->parent_ = &copy;
        ch->cloneInto(*chc, table);
        copy.children_.push_back(std::move(chc));
    }
}

}  // namespace eng

/*
 * Builds object trees from JSON recipes and caches each as a prototype for callers to clone.
 * Building creates all objects and components first and applies the recorded fields afterwards. A
 * child may name another recipe, which is fetched through the same cache, with a list of recipes
 * in progress to catch cycles. Clearing the cache retires prototypes instead of freeing them. The
 * field helpers are also used by the map builder for Tiled properties.
 */
#include "engine/levels/recipe.h"

#include <map>

#include "engine/content/json_fields.h"
#include "engine/core/engine_context.h"
#include "engine/levels/map_builder.h"

namespace eng {
namespace {

// State of the current engine context. `prototypes` is keyed by recipe name, `kept` by keys that
// callers of keep() choose.
struct Cache {
    std::map<std::string, std::unique_ptr<SceneObject>> prototypes;
    std::map<std::string, std::unique_ptr<SceneObject>> kept;
    // Grows with each clear() and is released only together with the cache.
    std::vector<std::unique_ptr<SceneObject>> retired;
    std::vector<std::string> loading;  // to refuse a recipe that contains itself
};
Cache& cache() {
    return EngineContext::current().state<Cache>();
}

// Resolves {"path": ...} inside the tree being built and templates by name.
class TreeContext : public FieldContext {
  public:
    explicit TreeContext(SceneObject* root) : root_(root) {}
    SceneObject* objectByPath(const std::string& path) const override {
        // An empty path or "." means the root of the recipe; other paths are searched from that
        // root.
        if (path.empty() || path == ".") return root_;
        return root_->find(path);
    }
    SceneObject* prototype(const std::string& name) const override {
        return Recipes::prototype(name);
    }

  private:
    // Borrowed; Recipes::build() owns the tree and outlives this context.
    SceneObject* root_;
};

// Fields waiting for the whole tree to exist. `fields` points into the parsed JSON, which must
// therefore outlive the build.
struct Pending {
    Component* component;
    const nlohmann::json* fields;
    std::string where;
};

// A recipe is a few objects deep and a few dozen wide; these bound what a broken or hostile
// one can ask for (each nested recipe is built, then copied for every use).
constexpr int kMaxRecipeDepth = 16;  // objects inside objects, nested recipes included
constexpr size_t kMaxRecipeObjects = 20000;

struct Build {
    std::vector<Pending> pending;
    // Starts at 1 for the root, which Recipes::build() creates before any node is read.
    size_t objects = 1;
};

// Counts the object itself and everything below it: a root with two children, one of which has a
// child, gives 4.
size_t treeSize(const SceneObject& o) {
    size_t n = 1;
    for (const auto& c : o.children()) n += treeSize(*c);
    return n;
}

std::string buildNode(const nlohmann::json& j, SceneObject& o, const std::string& where,
                      Build& build, int depth);

// Writes only the keys that are present, so a nested recipe's clone keeps its own position,
// rotation or scale where the reference gives none.
std::string readTransform(const nlohmann::json& j, SceneObject& o, const std::string& where) {
    FieldContext none;
    if (auto it = j.find("position"); it != j.end()) {
        Vec3 p;
        std::string e = FieldCodec<Vec3>::read(p, *it, none);
        if (!e.empty()) return where + ": position: " + e;
        o.setLocalPosition(p);
    }
    if (auto it = j.find("rotation"); it != j.end()) {
        float r = 0;
        if (!codec_detail::finiteFloat(*it, r)) return where + ": rotation: expected a number";
        o.setLocalRotation(r);
    }
    if (auto it = j.find("scale"); it != j.end()) {
        Vec3 s{1, 1, 1};
        std::string e = FieldCodec<Vec3>::read(s, *it, none);
        if (!e.empty()) return where + ": scale: " + e;
        // A list of two scales x and y only: [2, 3] ends as (2, 3, 1), so depth is not flattened.
        if (it->is_array() && it->size() == 2) s.z = 1;
        o.setLocalScale(s);
    }
    return {};
}

// Fills one object from its JSON and recurses into its children. It returns the first error as
// text and leaves the partial tree to Recipes::build(), which drops it.
std::string buildNode(const nlohmann::json& j, SceneObject& o, const std::string& where,
                      Build& build, int depth) {
    if (!j.is_object()) return where + ": expected an object";
    // The root is at depth 0, so depth 16 is still accepted and 17 is refused.
    if (depth > kMaxRecipeDepth)
        return where + ": children: nested deeper than " + std::to_string(kMaxRecipeDepth);
    // The name is read first because the error messages below quote it.
    if (auto it = j.find("name"); it != j.end() && it->is_string()) o.setName(*it);
    std::string here = where + " '" + o.name() + "'";
    if (auto it = j.find("tag"); it != j.end() && it->is_string()) o.setTag(*it);
    if (auto it = j.find("layer"); it != j.end()) {
        int layer = -1;
        if (it->is_number_integer()) {
            long long n = it->is_number_unsigned() ? -1 : it->get<long long>();
            if (n >= 0 && n < Layers::kCount) layer = static_cast<int>(n);
        } else if (it->is_string()) {
            layer = Layers::index(it->get<std::string>());
        }
        if (layer < 0) return here + ": layer: unknown layer " + it->dump();
        o.setLayer(layer);
    }
    if (auto it = j.find("active"); it != j.end() && it->is_boolean()) o.setActive(*it);
    if (std::string e = readTransform(j, o, here); !e.empty()) return e;

    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) return here + ": components: expected a list";
        for (const auto& cj : *it) {
            if (!cj.is_object() || !cj.contains("class") || !cj["class"].is_string())
                return here + ": components: each needs a \"class\"";
            std::string cls = cj["class"];
            const ComponentClass* k = ComponentClass::find(cls);
            if (!k) return here + ": unknown component class '" + cls + "'";
            auto comp = k->create();
            if (!comp) return here + ": component class '" + cls + "' cannot be created";
            if (auto e = cj.find("enabled"); e != cj.end() && e->is_boolean()) comp->setEnabled(*e);
            // The object owns the component from here on; the raw pointer is for the pending
            // entry.
            Component* raw = o.addComponent(std::move(comp));
            if (auto f = cj.find("fields"); f != cj.end())
                build.pending.push_back({raw, &*f, here});
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) return here + ": children: expected a list";
        for (const auto& ch : *it) {
            // A reference to another recipe uses just the transform and name given beside it; its
            // other keys are not read.
            if (ch.is_object() && ch.contains("recipe")) {
                if (!ch["recipe"].is_string()) return here + ": recipe: expected a recipe name";
                std::string err;
                SceneObject* proto = Recipes::prototype(ch["recipe"].get<std::string>(), &err);
                if (!proto) return here + ": " + err;
                // Counted before cloning, so a tree over the limit is not copied first: 19990
                // objects plus a recipe of 15 makes 20005 and is refused.
                build.objects += treeSize(*proto);
                if (build.objects > kMaxRecipeObjects)
                    return here + ": children: more than " + std::to_string(kMaxRecipeObjects) +
                           " objects";
                SceneObject* child = o.addChild(proto->clone());
                if (std::string e = readTransform(ch, *child, here); !e.empty()) return e;
                if (auto n = ch.find("name"); n != ch.end() && n->is_string()) child->setName(*n);
                continue;
            }
            // The count is raised before the test, so object 20000 is accepted and the next one
            // refused.
            if (++build.objects > kMaxRecipeObjects)
                return here + ": children: more than " + std::to_string(kMaxRecipeObjects) +
                       " objects";
            SceneObject* child = o.addChild("Object");
            if (std::string e = buildNode(ch, *child, here, build, depth + 1); !e.empty()) return e;
        }
    }
    return {};
}

}  // namespace

// Stops at the first unknown field or read error and returns its text; fields set before that keep
// their new values. An empty string means success.
std::string applyFields(Component& c, const nlohmann::json& fields, const FieldContext& ctx,
                        const std::string& where) {
    if (!fields.is_object()) return where + ": " + c.className() + ": fields: expected an object";
    for (auto& [name, value] : fields.items()) {
        const FieldInfo* f = c.componentClass().findField(name);
        if (!f) return where + ": " + c.className() + "." + name + ": unknown field";
        std::string e = f->read(c, value, ctx);
        if (!e.empty()) return where + ": " + c.className() + "." + name + ": " + e;
    }
    return {};
}

// Finds the component a property is meant for and writes the bare field name to `field`, which
// must not be null. For "BoxCollision.size" the class is BoxCollision and the field is size.
Component* fieldOwner(SceneObject& o, const std::string& property, Component* main,
                      std::string* field) {
    auto dot = property.find('.');
    if (dot != std::string::npos) {
        std::string cls = property.substr(0, dot);
        *field = property.substr(dot + 1);
        // Exact class names are tried over all components first, so a derived component earlier in
        // the list does not take a name meant for the class itself. Whether the field exists is
        // left for applyFields() to report.
        for (auto& c : o.components())
            if (c->className() == cls) return c.get();
        for (auto& c : o.components())  // a base class name also selects
            if (const ComponentClass* k = ComponentClass::find(cls);
                k && c->componentClass().isA(*k))
                return c.get();
        return nullptr;
    }
    *field = property;
    // The main component wins when several have the field; after it, the first in component order
    // does.
    if (main && main->componentClass().findField(property)) return main;
    for (auto& c : o.components())
        if (c->componentClass().findField(property)) return c.get();
    return nullptr;
}

// Recipes share the map builder's content root, so changing that root changes where recipes are
// read from.
Resources& Recipes::resources() {
    return MapBuilder::contentResources();
}

bool Recipes::exists(const std::string& name) {
    return resources().exists("recipes/" + name, ".json");
}

void Recipes::clear() {
    // Live objects may still hold a prototype (a template field) and copy it later: old
    // prototypes are retired, never freed, so those pointers stay good.
    auto& c = cache();
    for (auto* from : {&c.prototypes, &c.kept})
        for (auto& [name, proto] : *from) c.retired.push_back(std::move(proto));
    // The moves above leave null pointers under their keys; without clearing, prototype() would
    // find such an entry and return null.
    c.prototypes.clear();
    c.kept.clear();
}

// Storing under a key already in use destroys the earlier prototype, so check kept() first, as the
// template loader does.
SceneObject* Recipes::keep(const std::string& key, std::unique_ptr<SceneObject> prototype) {
    auto& slot = cache().kept[key];
    slot = std::move(prototype);
    return slot.get();
}

SceneObject* Recipes::kept(const std::string& key) {
    auto it = cache().kept.find(key);
    return it == cache().kept.end() ? nullptr : it->second.get();
}

Result<std::unique_ptr<SceneObject>> Recipes::build(const nlohmann::json& j,
                                                    const std::string& file) {
    auto root = std::make_unique<SceneObject>("Object");
    // Tested before buildNode() starts to recurse.
    if (nestedDeeperThan(j))
        return Result<std::unique_ptr<SceneObject>>::failure(file + ": nested deeper than " +
                                                             std::to_string(kMaxContentDepth));
    Build build;
    if (std::string e = buildNode(j, *root, file + ": object", build, 0); !e.empty())
        return Result<std::unique_ptr<SceneObject>>::failure(e);
    // Fields last, once every object of the tree exists for path references.
    TreeContext ctx(root.get());
    for (auto& p : build.pending)
        if (std::string e = applyFields(*p.component, *p.fields, ctx, p.where); !e.empty())
            return Result<std::unique_ptr<SceneObject>>::failure(e);
    return Result<std::unique_ptr<SceneObject>>::success(std::move(root));
}

// Returns a prototype owned by the cache, for callers to clone rather than change. On failure it
// logs the message, copies it to `error` if given and returns null.
SceneObject* Recipes::prototype(const std::string& name, std::string* error) {
    auto& c = cache();
    if (auto it = c.prototypes.find(name); it != c.prototypes.end()) return it->second.get();
    auto fail = [&](const std::string& msg) -> SceneObject* {
        log(msg);
        if (error) *error = msg;
        return nullptr;
    };
    // If A contains B and B contains A, the list holds A and B when A is asked for again, and the
    // request is refused instead of recursing without end.
    if (std::find(c.loading.begin(), c.loading.end(), name) != c.loading.end())
        return fail("recipe '" + name + "' contains itself");
    // Limits recipes in progress, separately from the depth of objects within one recipe: with 16
    // under way, another is refused.
    if (c.loading.size() >= static_cast<size_t>(kMaxRecipeDepth))
        return fail("recipe '" + name + "': recipes nested deeper than " +
                    std::to_string(kMaxRecipeDepth));
    auto file = resources().resolve("recipes/" + name, ".json");
    if (!file || !resources().exists("recipes/" + name, ".json"))
        return fail("no recipe '" + name + "'");
    auto text = resources().readFile(*file);
    if (!text) return fail(text.error());
    std::string shown = resources().displayName(*file);
    // Exceptions are turned off, so malformed text comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(text.value(), nullptr, false);
    if (j.is_discarded()) return fail(shown + ": malformed JSON");
    c.loading.push_back(name);
    auto built = build(j, shown);
    // Removed before the result is tested; a name left behind by a failed build would make the
    // next request report that the recipe contains itself.
    c.loading.pop_back();
    if (!built) return fail(built.error());
    // The entry is made only after a successful build, so a failed recipe is tried again on the
    // next request.
    auto& slot = c.prototypes[name];
    slot = std::move(built.value());
    // "Object" is the name build() starts with, so a recipe that sets no other name takes its
    // recipe name.
    if (slot->name() == "Object") slot->setName(name);
    return slot.get();
}

}  // namespace eng

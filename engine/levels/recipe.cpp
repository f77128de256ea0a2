#include "engine/levels/recipe.h"

#include <map>

#include "engine/levels/map_builder.h"

namespace eng {
namespace {

struct Cache {
    std::map<std::string, std::unique_ptr<SceneObject>> prototypes;
    std::map<std::string, std::unique_ptr<SceneObject>> kept;
    std::vector<std::unique_ptr<SceneObject>> retired;
    std::vector<std::string> loading;  // to refuse a recipe that contains itself
};
Cache& cache() {
    static Cache c;
    return c;
}

// Resolves {"path": ...} inside the tree being built and templates by name.
class TreeContext : public FieldContext {
  public:
    explicit TreeContext(SceneObject* root) : root_(root) {}
    SceneObject* objectByPath(const std::string& path) const override {
        if (path.empty() || path == ".") return root_;
        return root_->find(path);
    }
    SceneObject* prototype(const std::string& name) const override {
        return Recipes::prototype(name);
    }

  private:
    SceneObject* root_;
};

struct Pending {
    Component* component;
    const nlohmann::json* fields;
    std::string where;
};

std::string buildNode(const nlohmann::json& j, SceneObject& o, const std::string& where,
                      std::vector<Pending>& pending);

std::string readTransform(const nlohmann::json& j, SceneObject& o, const std::string& where) {
    FieldContext none;
    if (auto it = j.find("position"); it != j.end()) {
        Vec3 p;
        std::string e = FieldCodec<Vec3>::read(p, *it, none);
        if (!e.empty()) return where + ": position: " + e;
        o.setLocalPosition(p);
    }
    if (auto it = j.find("rotation"); it != j.end()) {
        if (!it->is_number()) return where + ": rotation: expected a number";
        o.setLocalRotation(it->get<float>());
    }
    if (auto it = j.find("scale"); it != j.end()) {
        Vec3 s{1, 1, 1};
        std::string e = FieldCodec<Vec3>::read(s, *it, none);
        if (!e.empty()) return where + ": scale: " + e;
        if (it->is_array() && it->size() == 2) s.z = 1;
        o.setLocalScale(s);
    }
    return {};
}

std::string buildNode(const nlohmann::json& j, SceneObject& o, const std::string& where,
                      std::vector<Pending>& pending) {
    if (!j.is_object()) return where + ": expected an object";
    if (auto it = j.find("name"); it != j.end() && it->is_string()) o.setName(*it);
    std::string here = where + " '" + o.name() + "'";
    if (auto it = j.find("tag"); it != j.end() && it->is_string()) o.setTag(*it);
    if (auto it = j.find("layer"); it != j.end()) {
        int layer = it->is_number_integer() ? it->get<int>()
                    : it->is_string()       ? Layers::index(it->get<std::string>())
                                            : -1;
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
            Component* raw = o.addComponent(std::move(comp));
            if (auto f = cj.find("fields"); f != cj.end()) pending.push_back({raw, &*f, here});
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) return here + ": children: expected a list";
        for (const auto& ch : *it) {
            if (ch.is_object() && ch.contains("recipe")) {
                std::string err;
                SceneObject* proto = Recipes::prototype(ch["recipe"].get<std::string>(), &err);
                if (!proto) return here + ": " + err;
                SceneObject* child = o.addChild(proto->clone());
                if (std::string e = readTransform(ch, *child, here); !e.empty()) return e;
                if (auto n = ch.find("name"); n != ch.end() && n->is_string()) child->setName(*n);
                continue;
            }
            SceneObject* child = o.addChild("Object");
            if (std::string e = buildNode(ch, *child, here, pending); !e.empty()) return e;
        }
    }
    return {};
}

}  // namespace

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

Component* fieldOwner(SceneObject& o, const std::string& property, Component* main,
                      std::string* field) {
    auto dot = property.find('.');
    if (dot != std::string::npos) {
        std::string cls = property.substr(0, dot);
        *field = property.substr(dot + 1);
        for (auto& c : o.components())
            if (c->className() == cls) return c.get();
        for (auto& c : o.components())  // a base class name also selects
            if (const ComponentClass* k = ComponentClass::find(cls);
                k && c->componentClass().isA(*k))
                return c.get();
        return nullptr;
    }
    *field = property;
    if (main && main->componentClass().findField(property)) return main;
    for (auto& c : o.components())
        if (c->componentClass().findField(property)) return c.get();
    return nullptr;
}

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
    c.prototypes.clear();
    c.kept.clear();
}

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
    std::vector<Pending> pending;
    if (std::string e = buildNode(j, *root, file + ": object", pending); !e.empty())
        return Result<std::unique_ptr<SceneObject>>::failure(e);
    // Fields last, once every object of the tree exists for path references.
    TreeContext ctx(root.get());
    for (auto& p : pending)
        if (std::string e = applyFields(*p.component, *p.fields, ctx, p.where); !e.empty())
            return Result<std::unique_ptr<SceneObject>>::failure(e);
    return Result<std::unique_ptr<SceneObject>>::success(std::move(root));
}

SceneObject* Recipes::prototype(const std::string& name, std::string* error) {
    auto& c = cache();
    if (auto it = c.prototypes.find(name); it != c.prototypes.end()) return it->second.get();
    auto fail = [&](const std::string& msg) -> SceneObject* {
        log(msg);
        if (error) *error = msg;
        return nullptr;
    };
    if (std::find(c.loading.begin(), c.loading.end(), name) != c.loading.end())
        return fail("recipe '" + name + "' contains itself");
    auto file = resources().resolve("recipes/" + name, ".json");
    if (!file || !std::filesystem::exists(*file)) return fail("no recipe '" + name + "'");
    auto text = resources().readFile(*file);
    if (!text) return fail(text.error());
    std::string shown = resources().displayName(*file);
    nlohmann::json j = nlohmann::json::parse(text.value(), nullptr, false);
    if (j.is_discarded()) return fail(shown + ": malformed JSON");
    c.loading.push_back(name);
    auto built = build(j, shown);
    c.loading.pop_back();
    if (!built) return fail(built.error());
    auto& slot = c.prototypes[name];
    slot = std::move(built.value());
    if (slot->name() == "Object") slot->setName(name);
    return slot.get();
}

}  // namespace eng

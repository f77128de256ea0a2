#include "engine/scenes/scene_file.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/levels/map_builder.h"
#include "engine/levels/recipe.h"

namespace eng {

namespace {

constexpr const char* kFolder = "scenes/";

// Field references in a scene entry may name objects of the entry's own tree.
class EntryContext : public FieldContext {
  public:
    explicit EntryContext(SceneObject& root) : root_(root) {}
    SceneObject* objectByPath(const std::string& path) const override { return root_.find(path); }

  private:
    SceneObject& root_;
};

bool buildRecipeEntry(Runtime& rt, const nlohmann::json& e, const std::string& where) {
    std::string name = e["recipe"].get<std::string>();
    std::string error;
    SceneObject* proto = Recipes::prototype(name, &error);
    if (!proto) {
        Log::write(where + ": recipe '" + name + "': " + error);
        return false;
    }
    SceneObject* o = rt.instantiate(*proto);
    if (e.contains("name")) o->setName(e["name"].get<std::string>());
    if (auto p = e.find("position"); p != e.end() && p->is_array() && p->size() >= 2)
        o->setPosition(Vec2{(*p)[0].get<float>(), (*p)[1].get<float>()});
    if (auto f = e.find("fields"); f != e.end() && f->is_object()) {
        EntryContext ctx(*o);
        for (auto& [prop, value] : f->items()) {
            std::string field;
            Component* c = fieldOwner(*o, prop, nullptr, &field);
            if (!c) {
                Log::write(where + ": no component of '" + name + "' has a field '" + prop + "'");
                continue;
            }
            std::string err = applyFields(*c, nlohmann::json{{field, value}}, ctx, where);
            if (!err.empty()) Log::write(err);
        }
    }
    return true;
}

}  // namespace

bool SceneFiles::exists(const std::string& name) {
    return MapBuilder::contentResources().exists(kFolder + name, ".json");
}

bool SceneFiles::build(Runtime& rt, const std::string& name) {
    Resources& res = MapBuilder::contentResources();
    auto text = res.readText(kFolder + name, ".json");
    if (!text) {
        Log::write("Scene '" + name + "': " + text.error());
        return false;
    }
    nlohmann::json j = nlohmann::json::parse(text.value(), nullptr, false);
    std::string file = std::string(kFolder) + name + ".json";
    if (j.is_discarded() || !j.is_object() || !j["objects"].is_array()) {
        Log::write(file + ": not a scene (expected {\"objects\": [...]})");
        return false;
    }
    int index = 0;
    for (const auto& e : j["objects"]) {
        std::string where = file + ": objects[" + std::to_string(index++) + "]";
        if (e.contains("recipe") && e["recipe"].is_string()) {
            buildRecipeEntry(rt, e, where);
        } else if (e.contains("map") && e["map"].is_string()) {
            MapBuilder::loadResource(e["map"].get<std::string>(), nullptr);
        } else {
            Log::write(where + ": an entry needs \"recipe\" or \"map\"");
        }
    }
    return true;
}

}  // namespace eng

/*
 * Turns a scene's JSON text into live objects in the runtime. The text is parsed and checked as a
 * whole, then the entries are walked in order: a recipe entry is checked, instantiated from its
 * prototype and adjusted, while a map entry is handed to the map builder. A fault in the file's
 * overall shape stops the build, whereas a faulty recipe entry is logged and the walk goes on.
 */
#include "engine/scenes/scene_file.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/content/json_fields.h"
#include "engine/core/log.h"
#include "engine/levels/map_builder.h"
#include "engine/levels/recipe.h"
#include "engine/physics/physics_limits.h"

namespace eng {

namespace {

constexpr const char* kFolder = "scenes/";

// Both limits are inside the range. NaN fails both comparisons and so counts as outside.
bool withinWorld(float v) {
    return v >= -kMaxCoordinate && v <= kMaxCoordinate;
}

// Field references in a scene entry may name objects of the entry's own tree.
class EntryContext : public FieldContext {
  public:
    // Holds a reference, so the root must outlive the context; here both live within one entry's
    // build.
    explicit EntryContext(SceneObject& root) : root_(root) {}
    SceneObject* objectByPath(const std::string& path) const override { return root_.find(path); }

  private:
    SceneObject& root_;
};

// The caller must have checked that "recipe" is a string. False means nothing was instantiated; a
// bad field still gives true.
bool buildRecipeEntry(Runtime& rt, const nlohmann::json& e, const std::string& where) {
    std::string name = e["recipe"].get<std::string>();
    // Every value is checked before the object exists: a wrong one skips the entry whole.
    if (auto n = e.find("name"); n != e.end() && !n->is_string()) {
        Log::write(where + ": name: expected a text, got " + n->dump());
        return false;
    }
    std::optional<Vec2> at;
    if (auto p = e.find("position"); p != e.end()) {
        Vec2 v;
        float f[2];
        // The size test must come before the two reads, which index the array.
        if (!p->is_array() || p->size() < 2 || !codec_detail::finiteFloat((*p)[0], f[0]) ||
            !codec_detail::finiteFloat((*p)[1], f[1]) || !withinWorld(f[0]) || !withinWorld(f[1])) {
            Log::write(where + ": position: expected [x, y] within " +
                       std::to_string(int(kMaxCoordinate)) + " units, got " +
                       p->dump().substr(0, 40));
            return false;
        }
        v = {f[0], f[1]};
        at = v;
    }
    std::string error;
    SceneObject* proto = Recipes::prototype(name, &error);
    if (!proto) {
        Log::write(where + ": recipe '" + name + "': " + error);
        return false;
    }
    SceneObject* o = rt.instantiate(*proto);
    if (e.contains("name")) o->setName(e["name"].get<std::string>());
    if (at) o->setPosition(*at);
    // Fields go on the new object, not on the shared prototype, and after the name and position
    // are set.
    if (auto f = e.find("fields"); f != e.end() && f->is_object()) {
        EntryContext ctx(*o);
        for (auto& [prop, value] : f->items()) {
            std::string field;
            Component* c = fieldOwner(*o, prop, nullptr, &field);
            if (!c) {
                Log::write(where + ": no component of '" + name + "' has a field '" + prop + "'");
                continue;
            }
            // Applying one field per call lets a bad value be logged while the remaining fields
            // are still tried.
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
    // With exceptions off, malformed text comes back as a discarded value, which must be tested
    // before use.
    nlohmann::json j = nlohmann::json::parse(text.value(), nullptr, false);
    std::string file = std::string(kFolder) + name + ".json";
    if (!j.is_discarded() && nestedDeeperThan(j)) {
        Log::write(file + ": nested deeper than " + std::to_string(kMaxContentDepth));
        return false;
    }
    // The object test must come first, since indexing an array or number by key throws. A missing
    // "objects" reads as null and fails the array test.
    if (j.is_discarded() || !j.is_object() || !j["objects"].is_array()) {
        Log::write(file + ": not a scene (expected {\"objects\": [...]})");
        return false;
    }
    int index = 0;
    for (const auto& e : j["objects"]) {
        std::string where = file + ": objects[" + std::to_string(index++) + "]";
        // An entry with both keys as strings is built as a recipe, and its map is ignored.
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

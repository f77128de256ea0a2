#pragma once
// Recipes: object trees described in JSON (assets/recipes/<Name>.json), the content
// behind every template. A Tiled template (.tj) names its recipe and sets fields of the
// recipe's main component; a level places templates; the game copies prototypes.
//
//   { "name": "Hero", "tag": "Player", "layer": "Player",
//     "position": [0, 0], "rotation": 0, "scale": [1, 1], "active": true,
//     "components": [ {"class": "PhysicsBody", "fields": {"gravityScale": 3}},
//                     {"class": "PlayerMovement", "fields": {"groundCheck": {"path": "Feet"}}} ],
//     "children": [ {"name": "Feet", "position": [0, -0.7]},
//                   {"recipe": "Dust", "name": "DustRun"} ] }
//
// Field values take the forms of engine/core/fields.h; {"path": "A/B"} refers to an object of
// the same tree, below its root. A child may be a whole other recipe.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/resources.h"
#include "engine/content/result.h"
#include "engine/core/core.h"

namespace eng {

// Sets fields of one component from {"field": value}. Names that the component's class does
// not have, and values of the wrong type, are errors ("<where>: <Class>.<field>: <why>").
std::string applyFields(Component& c, const nlohmann::json& fields, const FieldContext& ctx,
                        const std::string& where);

// Finds the component a "Class.field" or plain "field" property is meant for: the named class
// on the object, or (plain) the first component that has such a field, the main one first.
Component* fieldOwner(SceneObject& o, const std::string& property, Component* main,
                      std::string* field);

class Recipes {
  public:
    // The prototype of a recipe, read once and kept (never in the scene). Errors: logged,
    // returned in `error`, and nullptr.
    static SceneObject* prototype(const std::string& name, std::string* error = nullptr);
    // Builds a detached tree from JSON. `file` names the source in errors.
    static Result<std::unique_ptr<SceneObject>> build(const nlohmann::json& j,
                                                      const std::string& file);
    static bool exists(const std::string& name);
    // Prototypes made elsewhere (a template built as a map places it), kept under a key of the
    // maker's choosing until clear().
    static SceneObject* keep(const std::string& key, std::unique_ptr<SceneObject> prototype);
    static SceneObject* kept(const std::string& key);
    // Forgets every prototype (live reload, tests); the next use reads the files again. The
    // old prototypes stay allocated, as objects in the scene may still refer to them.
    static void clear();
    // The content folder (MapBuilder::contentResources()).
    static Resources& resources();
};

}  // namespace eng

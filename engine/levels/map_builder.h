#pragma once
// Builds scene objects from a Tiled map:
//   - a tile layer with a "collision" property becomes static boxes on the physics layer it
//     names (merged, so bodies do not catch on seams); every tile layer is also drawn
//   - an object of class "Solid" (rectangle or polygon) is a static collider; its property
//     `layer` names the physics layer (default "Ground")
//   - any other object with a class is built from its recipe (assets/recipes/<Class>.json,
//     or the template's `recipe` property), or, without one, as an object carrying just the
//     component of that class; its custom properties set fields of its components by name
//     ("field" for the main component or whichever component has it, "Class.field" to say
//     which); a rectangle's size sizes the root's box collider
//   - property values: Tiled ints, floats, bools and strings as they are (a whole float also
//     fills an int or enum field; enums take their name or number), colours "#AARRGGBB",
//     object properties as references to objects of the same map (0 = none), layer sets as
//     "Ground,Trap", template fields as a recipe name, a template name or a .tj file
//   - an object without a class is a marker at its position; a polyline or polygon one carries
//     a PathShape with its points, a tile one is a picture of its tile (tile_sprites.h)
// Objects are positioned at their box's centre (tile objects and rectangles) or their anchor.
// Reserved properties: `recipe`, `tag`, `layer`, `active`, `name`.
// Every error names the file, the object and the field; nothing is built on error.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/map_reader.h"
#include "engine/content/result.h"
#include "engine/core/core.h"

namespace eng {

class MapBuilder {
  public:
    // The tree of a whole map, detached (the caller adopts it into the scene).
    static Result<std::unique_ptr<SceneObject>> build(const TiledMap& map,
                                                      const std::string& rootName);
    // Every fault building the map would meet, not only the first (the level checker).
    // `built` (optional) receives what could be built, for the game's own rules: objects
    // with faults are bare stand-ins, and tile layers are left undrawn.
    struct Checked {
        std::unique_ptr<SceneObject> root;
        std::map<int, SceneObject*> byId;  // Tiled object id -> its object
    };
    static std::vector<std::string> check(const TiledMap& map, Checked* built = nullptr);
    // The same for one template file placed on its own.
    static std::vector<std::string> checkTemplate(const std::filesystem::path& file);

    // Reads and builds a map by resource name ("Prefabs/GameManager_1_1") or by file path, and
    // adopts it under `parent` (or as a root). Errors are logged and returned.
    static Result<SceneObject*> loadResource(const std::string& name, SceneObject* parent);
    static Result<SceneObject*> loadFile(const std::filesystem::path& file, SceneObject* parent);

    // Where maps, templates and recipes are read from: the source tree's assets/ when the
    // game runs from a build of it (so a level saved in Tiled is what loads), else the
    // packaged content.
    static Resources& contentResources();
    static void setContentRoot(const std::filesystem::path& root);
};

}  // namespace eng

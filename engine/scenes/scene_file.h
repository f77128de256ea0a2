#pragma once
// Scenes are content: assets/scenes/<Name>.json lists what the scene starts with, in order.
//
//   { "objects": [
//       { "recipe": "LevelManager" },
//       { "recipe": "InGameCanvas", "name": "Canvas", "position": [0, 0] },
//       { "map": "Prefabs/GameManager_1_1" } ] }
//
// A recipe entry instantiates the recipe's prototype (optionally renamed, moved, and
// with fields set as in a recipe: "fields": {"Class.field": value}); a map entry builds a
// whole Tiled map. Entries build in order, so an object may rely on the ones before it being
// in the scene when it starts.

#include <string>

#include "engine/core/runtime.h"

namespace eng {

class SceneFiles {
  public:
    static bool exists(const std::string& name);
    // Builds the scene's objects into the current scene. Errors are logged; false when the file
    // is missing or unreadable (what was built before the error stays).
    static bool build(Runtime& rt, const std::string& name);
    // A scene loader for Runtime::setSceneLoader: content scenes by name.
    static bool load(Runtime& rt, const std::string& name) { return build(rt, name); }
};

}  // namespace eng

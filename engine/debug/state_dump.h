#pragma once
// The simulator's picture of the world as JSON: the frame, the clock, the scene, and every
// object with its transform, body, colliders and each component's registered fields. Other
// modules add their own parts (animator state, sounds played, stored preferences) through
// extensions, so this file knows nothing of them.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/core.h"

namespace eng {

class StateDump {
  public:
    using ObjectExtension = std::function<void(const SceneObject&, nlohmann::json&)>;
    using RootExtension = std::function<void(nlohmann::json&)>;
    static void addObjectExtension(ObjectExtension fn);
    static void addRootExtension(RootExtension fn);

    static nlohmann::json object(const SceneObject& o);
    static nlohmann::json world(const Runtime& rt);
};

}  // namespace eng

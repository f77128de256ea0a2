// The path mover's part of the simulator's state dump, next to its fields:
//   "pathMover": {"playing": true, "paused": false, "complete": false, "lastWaypoint": 2,
//                 "waypointsReached": 5, "points": [[2, 4], [6, 4]]}

#include "engine/debug/state_dump.h"
#include "engine/tween/path_mover.h"
#include "engine/tween/tween_classes.h"

namespace eng {
namespace {

bool hookDump() {
    StateDump::addObjectExtension([](const SceneObject& o, nlohmann::json& j) {
        PathMover* m = o.get<PathMover>();
        if (!m) return;
        nlohmann::json pts = nlohmann::json::array();
        for (Vec2 p : m->points()) pts.push_back({p.x, p.y});
        j["pathMover"] = {{"playing", m->isPlaying()},
                          {"paused", m->isPaused()},
                          {"complete", m->isComplete()},
                          {"lastWaypoint", m->lastWaypoint()},
                          {"waypointsReached", m->waypointsReached()},
                          {"points", std::move(pts)}};
    });
    return true;
}

}  // namespace

// Once per program, from the module's registration function.
void addPathMoverDump() {
    static const bool hooked = hookDump();
    (void)hooked;
}
}  // namespace eng

// The animator's part of the simulator's state dump: per animated object, for each animator,
// its graph, current state, time in it, shown frame and every parameter's value.
//   "animator": {"graph": "walker", "state": "IsRun", "stateTime": 0.25, "frame": "run/2",
//                "parameters": {"IsRun": true, "Type": 2, "ATTACK": false}}
// A second animator on the same object is "animator#2".

#include <cmath>

#include "engine/animator/animator.h"
#include "engine/animator/animator_classes.h"
#include "engine/debug/state_dump.h"

namespace eng {
namespace {

double tidy(double v) {
    double r = std::round(v * 1e5) / 1e5;
    return r == 0 ? 0 : r;
}

nlohmann::json describe(const SpriteAnimator& a) {
    nlohmann::json j;
    j["graph"] = a.graph;
    j["state"] = a.currentState();  // binds the graph on first use
    const AnimationGraph* g = a.graphData();
    if (!g) return j;
    j["stateTime"] = tidy(a.stateTime());
    j["frame"] = a.currentFrame();
    nlohmann::json params = nlohmann::json::object();
    const std::vector<float>& values = a.parameterValues();
    for (size_t i = 0; i < g->params.size() && i < values.size(); ++i) {
        switch (g->params[i].type) {
            case ParamType::Bool:
            case ParamType::Trigger:
                params[g->params[i].name] = values[i] != 0;
                break;
            case ParamType::Int:
                params[g->params[i].name] = static_cast<int>(values[i]);
                break;
            case ParamType::Float:
                params[g->params[i].name] = tidy(values[i]);
                break;
        }
    }
    j["parameters"] = std::move(params);
    return j;
}

bool hookDump() {
    StateDump::addObjectExtension([](const SceneObject& o, nlohmann::json& j) {
        int n = 0;
        for (SpriteAnimator* a : o.getAll<SpriteAnimator>()) {
            ++n;
            j[n == 1 ? std::string("animator") : "animator#" + std::to_string(n)] = describe(*a);
        }
    });
    return true;
}

}  // namespace

// Once per program, from the module's registration function.
void addAnimatorDump() {
    static const bool hooked = hookDump();
    (void)hooked;
}
}  // namespace eng

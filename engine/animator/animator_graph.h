#pragma once
// An animator graph: the parameters, states and transitions of one state machine, as loaded
// from assets/animators/<name>.json (the format is in engine/animator/README.md). A graph is
// shared, read-only data; every Animator that uses it keeps its own parameter values and state.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

enum class ParamType { Bool, Int, Float, Trigger };

struct AnimatorParam {
    std::string name;
    ParamType type = ParamType::Bool;
    float defaultValue = 0;  // bool and trigger: 0 or 1
};

// One test on a parameter. Bools: equals value (0 or 1); triggers: set.
struct TransitionCondition {
    enum class Op { IsTrue, IsFalse, Equals, NotEquals, Greater, Less, TriggerSet };
    int param = -1;
    Op op = Op::IsTrue;
    float value = 0;
};

struct AnimatorTransition {
    static constexpr int kFromAnyState = -1;
    int from = kFromAnyState;
    int to = -1;
    std::vector<TransitionCondition> conditions;
    // Fraction of the source clip that must have played before the transition may fire;
    // negative: no exit time.
    float exitTime = -1;
    bool canTransitionToSelf = false;  // any-state transitions only
};

// A behaviour named by a state, with the field values the graph gives it.
struct BehaviourSpec {
    std::string className;
    nlohmann::json fields = nlohmann::json::object();
};

struct AnimatorState {
    // A state with no clip lasts this long, for normalized time and exit times.
    static constexpr float kEmptyStateSeconds = 1.f;

    std::string name;
    std::string atlas, sprite;
    float fps = 12;
    bool loop = true;
    int frameCount = 0;
    std::vector<std::string> frameNames;  // "<sprite>/<index>", built when loaded
    std::vector<BehaviourSpec> behaviours;

    float lengthSeconds() const {
        return (frameCount > 0 && fps > 0) ? frameCount / fps : kEmptyStateSeconds;
    }
};

class AnimatorGraph {
public:
    std::string name;
    std::vector<AnimatorParam> params;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // in file order
    int entryState = 0;

    int findParam(const std::string& n) const;
    int findState(const std::string& n) const;
    void buildIndex();

    // True the first time a (kind, name) pair is reported for this graph: logs once per graph.
    bool firstReport(const std::string& key) const;

private:
    std::unordered_map<std::string, int> paramIndex_, stateIndex_;
    mutable std::unordered_map<std::string, bool> reported_;
};

// Counts the frames "<sprite>/0", "<sprite>/1"... of a sprite in an atlas; 0 when unknown.
using FrameCounter = std::function<int(const std::string& atlas, const std::string& sprite)>;

// Reads a graph from its JSON text. Errors (each prefixed with the graph's name) go to
// `errors`; the result is null when the graph cannot be used at all.
std::shared_ptr<AnimatorGraph> parseAnimatorGraph(const std::string& text, const std::string& name,
                                                  const FrameCounter& countFrames,
                                                  std::vector<std::string>& errors);

}  // namespace eng

#pragma once
// An animator graph: the parameters, states and transitions of one state machine, as loaded
// from assets/animators/<name>.json. A graph is shared, read-only data; every SpriteAnimator that
// uses it keeps its own parameter values and state.
//
// THE FILE FORMAT
//   {
//     "parameters": {"IsRun": "bool", "IsIDE": {"type": "bool", "default": true},
//                    "ATTACK": "trigger", "Type": "int", "Speed": "float"},
//     "entry": "IsIDE",                        // default: the first state
//     "states": {
//       "IsIDE": {"atlas": "walker", "sprite": "walker_idle", "fps": 8, "loop": true,
//                 "behaviours": ["IDEBehaviour", {"class": "FindPlayerBehaviour",
//                                                 "amountOfTurns": 3}]},
//       "Die":   {"atlas": "walker", "sprite": "walker_die", "loop": false, "final": true},
//       "Wait":  {}                            // no clip: lasts kEmptyStateSeconds
//     },
//     "transitions": [
//       {"from": "any", "to": "IsRun", "when": "IsRun"},          // "from" defaults to "any"
//       {"from": "IsIDE", "to": "Attack", "when": ["ATTACK", "Type == 2", "!IsHit"]},
//       {"from": "Attack", "to": "IsIDE", "exitTime": 1},
//       {"to": "IsHit", "when": "IsHit", "canTransitionToSelf": true}
//     ]
//   }
// Clips: "sprite" names frames "<sprite>/0", "<sprite>/1"... of the atlas; their number is
// counted in the atlas unless "frames" gives it; "first" starts the clip at that frame (one
// sprite, several clips). fps defaults to 12, loop to true.
// Conditions: a bool by name ("IsRun"), negated ("!IsRun") or compared ("IsRun == false");
// an int with ==, !=, > or <; a float with > or <; a trigger by its name alone (a transition
// that fires consumes the triggers it tests). All conditions of a transition must hold.
// exitTime: the fraction of the source clip that must have played (1 = once through).
// A transition from "any" into the state that is already current is skipped unless
// "canTransitionToSelf" is true (it would restart the state every frame). A transition from a
// state to that same state is written on purpose and always allowed.
// "final": the graph checker (graph_check.h) does not require leaving the state.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

enum class ParamType { Bool, Int, Float, Trigger };

struct GraphParam {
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

struct AnimationTransition {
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
struct BehaviourEntry {
    std::string className;
    nlohmann::json fields = nlohmann::json::object();
};

struct GraphState {
    // A state with no clip lasts this long, for normalized time and exit times.
    static constexpr float kEmptyStateSeconds = 1.f;

    std::string name;
    std::string atlas, sprite;
    float fps = 12;
    bool loop = true;
    int frameCount = 0;
    std::vector<std::string> frameNames;  // "<sprite>/<index>", built when loaded
    std::vector<BehaviourEntry> behaviours;
    // The graph checker does not expect this state to be left (a death that ends the actor).
    bool final = false;

    float lengthSeconds() const {
        return (frameCount > 0 && fps > 0) ? frameCount / fps : kEmptyStateSeconds;
    }
};

class AnimationGraph {
  public:
    std::string name;
    std::vector<GraphParam> params;
    std::vector<GraphState> states;
    std::vector<AnimationTransition> transitions;  // in file order
    int entryState = 0;

    int findParam(const std::string& n) const;
    int findState(const std::string& n) const;
    void buildIndex();

    // THE TRANSITION RULE, shared by every animator and by the graph checker: the first
    // any-state transition (file order) that holds, skipping those into the current state
    // unless they allow it; else the first transition from the current state that holds.
    // `values` are the parameters in `params` order; `normalizedTime` the plays of the current
    // clip so far (for exit times). Null when nothing fires.
    const AnimationTransition* pickTransition(int current, const std::vector<float>& values,
                                              float normalizedTime) const;
    bool holds(const AnimationTransition& t, const std::vector<float>& values,
               float normalizedTime) const;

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
std::shared_ptr<AnimationGraph> parseAnimationGraph(const std::string& text,
                                                    const std::string& name,
                                                    const FrameCounter& countFrames,
                                                    std::vector<std::string>& errors);

}  // namespace eng

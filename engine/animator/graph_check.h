#pragma once
// The checker for the rule every actor relies on: "setting a boolean leads to the state of the
// same name". An actor switches its animation by turning its family of booleans off and one
// of them on (MysetParamAnim); the graph must then bring it to the state named like that
// boolean, from wherever it is, by its transitions alone.
//
// For every bool parameter that names a state (the "family"), and every state the actor may be
// in (except "final" ones), the checker plays the graph the way SpriteAnimator::update does (same
// transition rule, AnimationGraph::pickTransition): that bool true, the rest of the family
// false, other parameters at their defaults, no trigger set. It passes when the state of that
// name becomes current and stays so for at least one update (a state that plays its clip and
// then moves on by an exit time, like a hit, passes; one that is left in the same update it
// is entered does not, as its clip would never show). Exit times are waited for (up to
// kMaxWaitSeconds of clip time, at 60 frames per second); a chain of more than
// SpriteAnimator::kMaxTransitionsPerUpdate changes without waiting counts as a loop. State
// behaviours do not run here: a graph that only works because a callback sets parameters
// fails the check on purpose, as the rule is about the graph.
// The usual way to keep the rule is one transition from "any" state per boolean:
//     {"to": "IsRun", "when": "IsRun"}

#include <string>
#include <vector>

#include "engine/animator/animator_graph.h"

namespace eng {

class GraphCheck {
  public:
    static constexpr float kMaxWaitSeconds = 5.f;

    // One line per fault, each starting with the graph's name; empty when the graph keeps the
    // rule.
    static std::vector<std::string> booleanStates(const AnimationGraph& graph);

    // Behaviour class names that no registered class has, and fields the class cannot take.
    // Only meaningful in a program that links the game's behaviours (tools/graphcheck).
    static std::vector<std::string> behaviours(const AnimationGraph& graph);

    // Every *.json under <folder>: content errors (as the loader reports them: missing
    // atlases, frames, states, parameters), rule faults and, with `classes`, behaviour
    // faults. `graphs` counts the files read.
    static std::vector<std::string> folder(const std::string& folder, int* graphs = nullptr,
                                           bool classes = false);
};

}  // namespace eng

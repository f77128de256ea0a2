/*
 * Walks animator graphs without an animator to find bools that do not bring up the state of the
 * same name, and tries out the behaviour classes and fields that states list. booleanStates()
 * prepares one set of parameter values per such bool and hands it to play() for each starting
 * state; the Outcome that comes back decides whether a fault line is written. folder() loads each
 * graph file below a directory, collects the loader's errors and passes each graph that loaded on
 * to these checks.
 */
#include "engine/animator/graph_check.h"

#include <algorithm>
#include <filesystem>

#include "engine/animator/animator.h"
#include "engine/animator/graph_library.h"
#include "engine/animator/state_behaviour.h"

namespace eng {
namespace {

constexpr float kFrameDt = 1.f / 60.f;

struct Outcome {
    int state = -1;  // where it ends
    bool looped = false;
    bool shown = false;  // the wanted state was current at the end of an update
};

// Follows the graph from `start` with fixed parameter values until it rests.
Outcome play(const AnimationGraph& g, int start, std::vector<float> values, int want) {
    Outcome out{start, false, false};
    // stateTime restarts at each change of state, while waited runs on through the whole call, so
    // a graph that cycles by exit times still ends after kMaxWaitSeconds.
    float stateTime = 0, waited = 0;
    while (true) {
        // Counted anew for each time step: only changes with no time passing between them add up
        // to a loop.
        int changes = 0;
        // lengthSeconds() is above zero even for a state with no clip, so the division holds. With
        // 6 frames at 12 fps the clip lasts 0.5 s, and a stateTime of 0.25 counts as 0.5 plays.
        while (const AnimationTransition* t = g.pickTransition(
                   out.state, values,
                   stateTime / g.states[static_cast<size_t>(out.state)].lengthSeconds())) {
            for (const TransitionCondition& c : t->conditions)
                if (c.op == TransitionCondition::Op::TriggerSet)
                    values[static_cast<size_t>(c.param)] = 0;
            out.state = t->to;
            stateTime = 0;
            if (++changes > SpriteAnimator::kMaxTransitionsPerUpdate) {
                out.looped = true;
                return out;
            }
        }
        // Tested only once the chain has settled, so a state merely passed through does not count.
        // Once set it stays set, even if an exit time later leaves the state.
        if (out.state == want) out.shown = true;
        // At rest unless an exit time is still to come from here.
        bool mayMove = false;
        // With the values fixed, only passing time can open another transition. The other
        // conditions are not looked at here, so an exit time that can never fire costs the full
        // wait, about 300 steps.
        for (const AnimationTransition& t : g.transitions)
            if ((t.from == out.state || t.from == AnimationTransition::kFromAnyState) &&
                t.exitTime >= 0)
                mayMove = true;
        if (!mayMove || waited >= GraphCheck::kMaxWaitSeconds) return out;
        stateTime += kFrameDt;
        waited += kFrameDt;
    }
}

}  // namespace

std::vector<std::string> GraphCheck::booleanStates(const AnimationGraph& g) {
    std::vector<std::string> faults;
    std::vector<int> family;
    for (size_t p = 0; p < g.params.size(); ++p)
        if (g.params[p].type == ParamType::Bool && g.findState(g.params[p].name) >= 0)
            family.push_back(static_cast<int>(p));
    // Triggers start unset whatever default the graph gives them.
    std::vector<float> base;
    for (const GraphParam& p : g.params)
        base.push_back(p.type == ParamType::Trigger ? 0.f : p.defaultValue);
    for (int p : family) {
        const std::string& name = g.params[static_cast<size_t>(p)].name;
        int want = g.findState(name);
        std::vector<float> values = base;
        // Clears family bools that default to true. With a family of IsIDE, IsRun and IsHit,
        // testing IsRun gives 0, 1, 0 even if IsIDE defaults to 1.
        for (int q : family) values[static_cast<size_t>(q)] = 0;
        values[static_cast<size_t>(p)] = 1;
        for (size_t s = 0; s < g.states.size(); ++s) {
            // A final state is skipped only as a starting point; its own bool must still lead to
            // it.
            if (g.states[s].final) continue;
            Outcome o = play(g, static_cast<int>(s), values, want);
            // Tested before shown, because a graph can show the wanted state and still fall into a
            // loop at a later step.
            if (o.looped)
                faults.push_back(g.name + ": from state " + g.states[s].name + ", setting " + name +
                                 " keeps changing state (a loop)");
            else if (!o.shown)
                faults.push_back(g.name + ": from state " + g.states[s].name + ", setting " + name +
                                 " ends in state " + g.states[static_cast<size_t>(o.state)].name +
                                 ", not " + name);
        }
    }
    return faults;
}

std::vector<std::string> GraphCheck::behaviours(const AnimationGraph& g) {
    std::vector<std::string> faults;
    for (const GraphState& st : g.states)
        for (const BehaviourEntry& entry : st.behaviours) {
            const StateBehaviourClass* cls = StateBehaviourClass::find(entry.className);
            // A throwaway object, never attached to an animator, so field readers run here without
            // one. A class that has no factory gives null and is reported like an unknown name.
            std::unique_ptr<StateBehaviour> b = cls ? cls->create() : nullptr;
            if (!b) {
                faults.push_back(g.name + ": state " + st.name + ": no state behaviour class '" +
                                 entry.className + "'");
                continue;
            }
            for (const std::string& e : b->setFields(entry.fields))
                faults.push_back(g.name + ": state " + st.name + ": " + entry.className + ": " + e);
        }
    return faults;
}

std::vector<std::string> GraphCheck::folder(const std::string& folder, int* graphs, bool classes) {
    namespace fs = std::filesystem;
    std::vector<std::string> faults;
    std::vector<fs::path> files;
    std::error_code ec;
    // A path that is not a directory gives no faults, so callers need the `graphs` count to tell
    // it from a folder that passed.
    if (fs::is_directory(folder, ec))
        for (const auto& e : fs::recursive_directory_iterator(folder, ec))
            if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    if (graphs) *graphs = static_cast<int>(files.size());
    for (const fs::path& f : files) {
        std::vector<std::string> errors;
        auto g = AnimationGraphs::loadFile(f.string(), errors);
        for (std::string& e : errors) faults.push_back(std::move(e));
        if (!g) continue;
        for (std::string& e : booleanStates(*g)) faults.push_back(std::move(e));
        if (classes)
            for (std::string& e : behaviours(*g)) faults.push_back(std::move(e));
    }
    return faults;
}

}  // namespace eng

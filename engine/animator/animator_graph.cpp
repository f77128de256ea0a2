/*
 * Turns the JSON text of an animator graph into an AnimationGraph and decides which transition to
 * take from it. parseAnimationGraph() checks the document and then runs one Parser over
 * parameters, states, entry and transitions in that order, since transitions name parameters and
 * states and store them as list positions. Problems are collected in the errors list while parsing
 * goes on, so one pass can report several. At run time findParam() and findState() read the
 * indexes made by buildIndex(), and pickTransition() tests transitions in list order through
 * holds().
 */
#include "engine/animator/animator_graph.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/content/json_fields.h"
#include "engine/core/asset_root.h"

namespace eng {
namespace {

using OJson = nlohmann::ordered_json;

// The word is taken: a state that is itself named "any" cannot be given as a transition's source,
// because "from": "any" stands for all states.
constexpr const char* kAnyState = "any";
constexpr float kDefaultFps = 12;
// Bounds on what a graph may ask for: frame names are made up front, one per frame.
constexpr int kMaxFrames = 10000;
constexpr float kMaxFps = 1000;
constexpr float kMaxValue = 1e9f;  // parameter defaults, exit times

std::string trim(std::string s) {
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Reads true and false as 1 and 0, so bool conditions share the number path. The whole text has to
// be used up: "2.5" gives 2.5, but "2x" and an empty text fail.
bool parseFloat(const std::string& text, float& out) {
    if (text == "true") return out = 1, true;
    if (text == "false") return out = 0, true;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

// Fills the graph in place and keeps going after an error. It only borrows the graph, the counter
// and the error list, so all three have to outlive it.
struct Parser {
    AnimationGraph& g;
    const FrameCounter& countFrames;
    std::vector<std::string>& errors;

    void error(const std::string& where, const std::string& what) {
        errors.push_back(g.name + ": " + where + ": " + what);
    }

    // Typed reads of an optional key: a key of the wrong type is an error and leaves `out`.
    bool text(const OJson& v, const char* key, std::string& out, const std::string& where) {
        auto it = v.find(key);
        if (it == v.end()) return true;
        if (!it->is_string()) return error(where, std::string(key) + ": expected a text"), false;
        out = it->get<std::string>();
        return true;
    }
    bool flag(const OJson& v, const char* key, bool& out, const std::string& where) {
        auto it = v.find(key);
        if (it == v.end()) return true;
        if (!it->is_boolean())
            return error(where, std::string(key) + ": expected true or false"), false;
        out = it->get<bool>();
        return true;
    }
    bool number(const OJson& v, const char* key, float& out, float min, float max,
                const std::string& where) {
        auto it = v.find(key);
        if (it == v.end()) return true;
        // A value that is not a number becomes NAN, which fails both comparisons, so one test
        // catches a wrong type and a wrong range. Written as d < min || d > max, it would let NAN
        // through.
        double d = it->is_number() ? it->template get<double>() : NAN;
        if (!(d >= min && d <= max)) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "expected a number from %g to %g", min, max);
            return error(where, std::string(key) + ": " + buf), false;
        }
        out = static_cast<float>(d);
        return true;
    }
    bool whole(const OJson& v, const char* key, int& out, int min, int max,
               const std::string& where) {
        auto it = v.find(key);
        if (it == v.end()) return true;
        // JSON keeps positive whole numbers unsigned: read either kind, anything else is out.
        long long n = LLONG_MIN;
        // Values above LLONG_MAX are clamped, because a plain cast would turn 18446744073709551615
        // into -1; clamped, it fails the max test. A number written with a fraction part, even
        // 3.0, leaves n at LLONG_MIN and fails the min test.
        if (it->is_number_unsigned())
            n = it->template get<unsigned long long>() > LLONG_MAX
                    ? LLONG_MAX
                    : static_cast<long long>(it->template get<unsigned long long>());
        else if (it->is_number_integer())
            n = it->template get<long long>();
        if (n < min || n > max)
            return error(where, std::string(key) + ": expected a whole number from " +
                                    std::to_string(min) + " to " + std::to_string(max)),
                   false;
        out = static_cast<int>(n);
        return true;
    }

    void params(const OJson& j) {
        if (j.is_null()) return;
        if (!j.is_object()) return error("parameters", "expected an object of name: type");
        for (auto& [name, v] : j.items()) {
            GraphParam p;
            p.name = name;
            std::string type;
            if (v.is_string()) {
                type = v.get<std::string>();
            } else if (v.is_object() && v.contains("type") && v["type"].is_string()) {
                type = v["type"].get<std::string>();
                if (v.contains("default")) {
                    const OJson& d = v["default"];
                    // number() is given v rather than d because it looks the key up itself. An
                    // out-of-range default is reported and the parameter keeps its initial value.
                    if (d.is_boolean())
                        p.defaultValue = d.get<bool>() ? 1.f : 0.f;
                    else if (d.is_number())
                        number(v, "default", p.defaultValue, -kMaxValue, kMaxValue,
                               "parameter " + name);
                    else
                        error("parameter " + name, "default must be a bool or a number");
                }
            } else {
                error("parameter " + name, "expected a type name or {\"type\": ...}");
                continue;
            }
            if (type == "bool")
                p.type = ParamType::Bool;
            else if (type == "int")
                p.type = ParamType::Int;
            else if (type == "float")
                p.type = ParamType::Float;
            else if (type == "trigger")
                p.type = ParamType::Trigger;
            else {
                error("parameter " + name, "unknown type '" + type + "'");
                continue;
            }
            // Int defaults are made whole so that == and != can compare them exactly: 2.6 becomes
            // 3, and so does 2.5.
            if (p.type == ParamType::Int) p.defaultValue = std::round(p.defaultValue);
            if (g.findParam(name) >= 0) error("parameter " + name, "declared twice");
            g.params.push_back(p);
            g.buildIndex();
        }
    }

    void behaviour(const OJson& b, GraphState& st) {
        BehaviourEntry entry;
        if (b.is_string()) {
            entry.className = b.get<std::string>();
        } else if (b.is_object() && b.contains("class") && b["class"].is_string()) {
            entry.className = b["class"].get<std::string>();
            // The document is an ordered_json and the fields are plain json, so going through text
            // converts one into the other. "class" itself is not passed on as a field.
            for (auto& [k, v] : b.items())
                if (k != "class") entry.fields[k] = nlohmann::json::parse(v.dump());
        } else {
            return error("state " + st.name, "a behaviour is a class name or {\"class\": ...}");
        }
        st.behaviours.push_back(std::move(entry));
    }

    void states(const OJson& j) {
        if (!j.is_object() || j.empty())
            return error("states", "expected a non-empty object of state name: state");
        for (auto& [name, v] : j.items()) {
            GraphState st;
            st.name = name;
            if (!v.is_object()) {
                error("state " + name, "expected an object");
                continue;
            }
            const std::string where = "state " + name;
            // Set before the reads, because a missing or mistyped key leaves the field as it is.
            st.fps = kDefaultFps;
            st.loop = true;
            st.final = false;
            text(v, "atlas", st.atlas, where);
            if (!st.atlas.empty() && !isContentName(st.atlas)) {
                error(where, "atlas: '" + st.atlas + "' is not a name inside the content folder");
                st.atlas.clear();
            }
            text(v, "sprite", st.sprite, where);
            number(v, "fps", st.fps, -kMaxFps, kMaxFps, where);
            flag(v, "loop", st.loop, where);
            flag(v, "final", st.final, where);
            if (st.fps <= 0) error(where, "fps must be above 0");
            if (v.contains("frames")) {
                whole(v, "frames", st.frameCount, 0, kMaxFrames, where);
            } else if (!st.sprite.empty() && countFrames) {
                st.frameCount = countFrames(st.atlas, st.sprite);
                if (st.frameCount == 0)
                    error("state " + name,
                          "no frames '" + st.sprite + "/0'... in atlas '" + st.atlas + "'");
            } else if (!st.sprite.empty()) {
                st.frameCount = 1;
            }
            // "first": the clip starts at that frame of the sprite (one sprite, several clips).
            int first = 0;
            whole(v, "first", first, 0, kMaxFrames, where);
            // Counted frames start at 0, so the skipped ones are taken off: 8 counted with first 3
            // leaves 5, named /3 to /7. An explicit "frames" is already the clip's length: 4 with
            // first 3 gives /3 to /6.
            if (first > 0 && !v.contains("frames"))
                st.frameCount = std::max(0, st.frameCount - first);
            for (int i = 0; i < st.frameCount; ++i)
                st.frameNames.push_back(st.sprite + "/" + std::to_string(first + i));
            if (v.contains("behaviours")) {
                const OJson& bs = v["behaviours"];
                if (bs.is_array())
                    for (const OJson& b : bs) behaviour(b, st);
                else
                    behaviour(bs, st);
            }
            g.states.push_back(std::move(st));
            g.buildIndex();
        }
    }

    // Resolves one text such as "Type == 2" into a parameter position, an operation and a value.
    // When it returns false the problem is already reported and c may be half filled, so the
    // caller drops it.
    bool condition(const std::string& textIn, TransitionCondition& c, const std::string& where) {
        std::string text = trim(textIn);
        static const char* ops[] = {"==", "!=", ">", "<"};
        std::string name = text, op, value;
        // Operators are tried in list order, not by their place in the text. There is no >=:
        // "Speed >= 2" splits at > and leaves "= 2", which parseFloat() refuses.
        for (const char* o : ops) {
            size_t at = text.find(o);
            if (at != std::string::npos) {
                name = trim(text.substr(0, at));
                op = o;
                value = trim(text.substr(at + std::string(o).size()));
                break;
            }
        }
        // A leading ! is a negation only when no operator was found, so "!IsRun" holds while IsRun
        // is false.
        bool negated = op.empty() && !name.empty() && name[0] == '!';
        if (negated) name = trim(name.substr(1));
        c.param = g.findParam(name);
        if (c.param < 0) {
            error(where, "condition '" + text + "' names no parameter");
            return false;
        }
        const GraphParam& p = g.params[static_cast<size_t>(c.param)];
        float v = 0;
        if (!op.empty() && !parseFloat(value, v)) {
            error(where, "condition '" + text + "': '" + value + "' is not a value");
            return false;
        }
        switch (p.type) {
            case ParamType::Trigger:
                if (!op.empty() || negated) {
                    error(where, "trigger '" + name + "' is tested by its name alone");
                    return false;
                }
                c.op = TransitionCondition::Op::TriggerSet;
                return true;
            case ParamType::Bool:
                if (op.empty()) {
                    c.op = negated ? TransitionCondition::Op::IsFalse
                                   : TransitionCondition::Op::IsTrue;
                    return true;
                }
                if (op == "==" || op == "!=") {
                    // Reduces a comparison to one of two tests: "IsRun != false" has v = 0, so
                    // false == false gives IsTrue; "IsRun != true" has v = 1, so true == false
                    // gives IsFalse.
                    bool want = (v != 0) == (op == "==");
                    c.op =
                        want ? TransitionCondition::Op::IsTrue : TransitionCondition::Op::IsFalse;
                    return true;
                }
                error(where, "bool '" + name + "' compares with == or != only");
                return false;
            case ParamType::Int:
            case ParamType::Float:
                if (op.empty()) {
                    error(where, "condition '" + text + "' needs ==, !=, > or <");
                    return false;
                }
                if (p.type == ParamType::Float && (op == "==" || op == "!=")) {
                    error(where, "float '" + name + "' compares with > or < only");
                    return false;
                }
                c.value = v;
                c.op = op == "=="   ? TransitionCondition::Op::Equals
                       : op == "!=" ? TransitionCondition::Op::NotEquals
                       : op == ">"  ? TransitionCondition::Op::Greater
                                    : TransitionCondition::Op::Less;
                return true;
        }
        return false;
    }

    // A bad transition is reported and dropped while the others stay. Their order is kept, because
    // pickTransition() takes the first that holds.
    void transitions(const OJson& j) {
        if (j.is_null()) return;
        if (!j.is_array()) return error("transitions", "expected a list");
        for (size_t i = 0; i < j.size(); ++i) {
            const OJson& t = j[i];
            std::string where = "transition " + std::to_string(i);
            if (!t.is_object() || !t.contains("to") || !t["to"].is_string()) {
                error(where, "expected an object with \"to\"");
                continue;
            }
            AnimationTransition tr;
            std::string from = kAnyState;
            if (!text(t, "from", from, where)) continue;
            std::string to = t["to"].get<std::string>();
            where += " (" + from + " -> " + to + ")";
            tr.to = g.findState(to);
            if (tr.to < 0) {
                error(where, "no state '" + to + "'");
                continue;
            }
            if (from != kAnyState) {
                tr.from = g.findState(from);
                if (tr.from < 0) {
                    error(where, "no state '" + from + "'");
                    continue;
                }
            }
            // From here on, failures are gathered instead of leaving at the first one, so the
            // entry's remaining problems are reported together.
            bool ok = true;
            if (t.contains("when")) {
                const OJson& w = t["when"];
                std::vector<std::string> texts;
                if (w.is_string())
                    texts.push_back(w.get<std::string>());
                else if (w.is_array())
                    for (const OJson& c : w)
                        if (c.is_string())
                            texts.push_back(c.get<std::string>());
                        else
                            ok = false;
                else
                    ok = false;
                if (!ok) error(where, "\"when\" is a condition text or a list of them");
                for (const std::string& text : texts) {
                    TransitionCondition c;
                    if (condition(text, c, where))
                        tr.conditions.push_back(c);
                    else
                        ok = false;
                }
            }
            if (t.contains("exitTime")) {
                // An exitTime below 0 means "no exit time" inside the graph, so a negative number
                // from the document is refused rather than read as absent.
                if (t["exitTime"].is_number() && t["exitTime"].get<double>() >= 0)
                    ok = number(t, "exitTime", tr.exitTime, 0, kMaxValue, where) && ok;
                else {
                    error(where, "exitTime must be a number >= 0");
                    ok = false;
                }
            }
            // The read stands left of && so that it runs, and can report, even when ok is already
            // false.
            ok = flag(t, "canTransitionToSelf", tr.canTransitionToSelf, where) && ok;
            // With neither of them the transition would hold on each test, so any other state
            // would be left as soon as it was entered.
            if (tr.from == AnimationTransition::kFromAnyState && tr.conditions.empty() &&
                tr.exitTime < 0) {
                error(where, "a transition from any state needs a condition or an exit time");
                ok = false;
            }
            if (ok) g.transitions.push_back(tr);
        }
    }
};

}  // namespace

int AnimationGraph::findParam(const std::string& n) const {
    auto it = paramIndex_.find(n);
    return it == paramIndex_.end() ? -1 : it->second;
}

int AnimationGraph::findState(const std::string& n) const {
    auto it = stateIndex_.find(n);
    return it == stateIndex_.end() ? -1 : it->second;
}

// Lookups see only what was in the lists at the last call, so code that builds a graph by hand has
// to call this after filling params and states. On a duplicate name emplace() keeps the first
// position.
void AnimationGraph::buildIndex() {
    paramIndex_.clear();
    stateIndex_.clear();
    for (size_t i = 0; i < params.size(); ++i)
        paramIndex_.emplace(params[i].name, static_cast<int>(i));
    for (size_t i = 0; i < states.size(); ++i)
        stateIndex_.emplace(states[i].name, static_cast<int>(i));
}

// All conditions must hold; with an empty list the exit time alone decides. values has to be in
// the order of params, as c.param is a position in it.
bool AnimationGraph::holds(const AnimationTransition& t, const std::vector<float>& values,
                           float normalizedTime) const {
    // A negative exitTime means there is none. With 1.5, the clip has to have played one and a
    // half times.
    if (t.exitTime >= 0 && normalizedTime < t.exitTime) return false;
    for (const TransitionCondition& c : t.conditions) {
        float v = values[static_cast<size_t>(c.param)];
        bool ok = false;
        switch (c.op) {
            case TransitionCondition::Op::IsTrue:
                ok = v != 0;
                break;
            case TransitionCondition::Op::IsFalse:
                ok = v == 0;
                break;
            case TransitionCondition::Op::Equals:
                ok = v == c.value;
                break;
            case TransitionCondition::Op::NotEquals:
                ok = v != c.value;
                break;
            case TransitionCondition::Op::Greater:
                ok = v > c.value;
                break;
            case TransitionCondition::Op::Less:
                ok = v < c.value;
                break;
            case TransitionCondition::Op::TriggerSet:
                ok = v != 0;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

const AnimationTransition* AnimationGraph::pickTransition(int current,
                                                          const std::vector<float>& values,
                                                          float normalizedTime) const {
    // Any-state transitions go first wherever they stand in the list: with Idle to Run listed
    // before any to Hit and both holding, Hit wins. One that leads to the current state is passed
    // over unless canTransitionToSelf is set, which keeps a lasting condition from restarting that
    // state again and again.
    for (const AnimationTransition& t : transitions)
        if (t.from == AnimationTransition::kFromAnyState &&
            (t.to != current || t.canTransitionToSelf) && holds(t, values, normalizedTime))
            return &t;
    for (const AnimationTransition& t : transitions)
        if (t.from == current && holds(t, values, normalizedTime)) return &t;
    return nullptr;
}

// emplace() inserts nothing for a known key, so only the first call with a key returns true.
bool AnimationGraph::firstReport(const std::string& key) const {
    return reported_.emplace(key, true).second;
}

// Returns null for text that is not a JSON object, for too deep nesting and when no usable state
// is left. Other problems still give a graph, so the caller has to look at errors as well as at
// the result.
std::shared_ptr<AnimationGraph> parseAnimationGraph(const std::string& text,
                                                    const std::string& name,
                                                    const FrameCounter& countFrames,
                                                    std::vector<std::string>& errors) {
    auto g = std::make_shared<AnimationGraph>();
    g->name = name;
    OJson j = OJson::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        errors.push_back(name + ": not a JSON object");
        return nullptr;
    }
    if (nestedDeeperThan(j)) {
        errors.push_back(name + ": nested deeper than " + std::to_string(kMaxContentDepth));
        return nullptr;
    }
    Parser p{*g, countFrames, errors};
    // A missing key is passed as null, which params() and transitions() take as "none" and
    // states() reports as an error.
    p.params(j.contains("parameters") ? j["parameters"] : OJson());
    p.states(j.contains("states") ? j["states"] : OJson());
    if (g->states.empty()) return nullptr;
    if (j.contains("entry")) {
        std::string entry = j["entry"].is_string() ? j["entry"].get<std::string>() : "";
        g->entryState = g->findState(entry);
        if (g->entryState < 0) {
            p.error("entry", "no state '" + entry + "'");
            // At least one state exists at this point, so the first one is a valid entry to fall
            // back on.
            g->entryState = 0;
        }
    }
    p.transitions(j.contains("transitions") ? j["transitions"] : OJson());
    return g;
}

}  // namespace eng

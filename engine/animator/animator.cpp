/*
 * Runs one animation graph for one object: it holds the parameter values, moves between states and
 * passes the current clip frame to a sink or a sprite. ensureBound() loads the graph on first use
 * and bind() rebuilds the values and behaviours from it. switchTo() only records a new state and
 * bumps switchSerial_; settle() later finds that it differs from enteredSerial_ and runs the exit
 * and enter callbacks. update() drives settle() and ends in showFrame(), while play() shows its
 * frame at once and leaves the callbacks pending.
 */
#include "engine/animator/animator.h"

#include <cmath>

#include "engine/animator/animator_system.h"
#include "engine/animator/graph_library.h"
#include "engine/animator/state_behaviour.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"

namespace eng {
namespace {
// The function-local static is built on the first call, so a sink can be installed from another
// file's static initialiser without depending on initialisation order.
SpriteAnimator::FrameSink& defaultSink() {
    static SpriteAnimator::FrameSink sink;
    return sink;
}
const std::string kEmpty;

const char* typeName(ParamType t) {
    switch (t) {
        case ParamType::Bool:
            return "bool";
        case ParamType::Int:
            return "int";
        case ParamType::Float:
            return "float";
        case ParamType::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

// Both are defined here because the header only forward-declares StateBehaviour, and destroying
// the unique_ptrs in behaviours_ needs the complete type.
SpriteAnimator::SpriteAnimator() = default;
SpriteAnimator::~SpriteAnimator() = default;

void SpriteAnimator::setDefaultFrameSink(FrameSink sink) {
    defaultSink() = std::move(sink);
}

void SpriteAnimator::onCreate() {
    SpriteAnimatorSystem::ensure().add(this);
}

void SpriteAnimator::onDestroy() {
    if (Runtime::exists())
        if (auto* s = runtime().system<SpriteAnimatorSystem>()) s->remove(this);
}

// ---- binding ---------------------------------------------------------------------------------

bool SpriteAnimator::ensureBound() const {
    auto* self = const_cast<SpriteAnimator*>(this);
    if (graph_ && boundName_ == graph) return true;
    // A name that failed to load is remembered, so the library is not asked again on each call
    // until `graph` changes.
    if (bindFailed_ && boundName_ == graph) return false;
    self->boundName_ = graph;
    if (graph.empty()) {
        self->bindFailed_ = true;
        return false;
    }
    auto g = AnimationGraphs::get(graph);
    if (!g) {
        self->bindFailed_ = true;
        self->graph_.reset();
        return false;
    }
    self->bind(std::move(g));
    return true;
}

void SpriteAnimator::setGraph(std::shared_ptr<const AnimationGraph> g) {
    if (!g) return;
    graph = g->name;
    // Setting both names makes the first test in ensureBound() pass, so the library is not
    // searched for a graph that was handed in directly.
    boundName_ = g->name;
    bind(std::move(g));
}

void SpriteAnimator::bind(std::shared_ptr<const AnimationGraph> g) {
    graph_ = std::move(g);
    bindFailed_ = false;
    // values_ runs parallel to graph_->params, so a position from findParam() is valid in both.
    values_.clear();
    for (const GraphParam& p : graph_->params) values_.push_back(p.defaultValue);
    // Drops the old graph's behaviours without calling onStateExit, which also invalidates
    // pointers handed out by getBehaviour() and behavioursOf(). The resize gives each state a
    // list, even an empty one, so settle() can index by state number.
    behaviours_.clear();
    behaviours_.resize(graph_->states.size());
    for (size_t s = 0; s < graph_->states.size(); ++s) {
        const GraphState& st = graph_->states[s];
        for (const BehaviourEntry& entry : st.behaviours) {
            const StateBehaviourClass* cls = StateBehaviourClass::find(entry.className);
            std::unique_ptr<StateBehaviour> b = cls ? cls->create() : nullptr;
            if (!b) {
                report("class:" + entry.className, "animator graph " + graph_->name + ": state " +
                                                       st.name + ": no state behaviour class '" +
                                                       entry.className + "'");
                continue;
            }
            b->attach(this);
            for (const std::string& e : b->setFields(entry.fields))
                report("field:" + st.name + entry.className + e,
                       "animator graph " + graph_->name + ": state " + st.name + ": " + e);
            behaviours_[s].push_back(std::move(b));
        }
    }
    current_ = graph_->entryState;
    // Bumping the serial while entered_ is -1 leaves the entry state pending: the next settle()
    // calls its onStateEnter with no exit before it.
    ++switchSerial_;
    entered_ = -1;
    enteredSerial_ = 0;
    stateTime_ = 0;
    shownState_ = shownFrame_ = -1;
}

// The graph remembers the reported keys, so animators sharing one graph object log a problem once
// between them; with no graph bound, each call logs.
void SpriteAnimator::report(const std::string& key, const std::string& line) const {
    if (!graph_ || graph_->firstReport(key)) log(line);
}

// ---- parameters ------------------------------------------------------------------------------

int SpriteAnimator::param(const std::string& name, ParamType type, const char* op) const {
    if (!ensureBound()) return -1;
    int i = graph_->findParam(name);
    if (i < 0) {
        report("param:" + name, "SpriteAnimator " + object().name() + ": graph " + graph_->name +
                                    " has no parameter '" + name + "' (" + op + ")");
        return -1;
    }
    ParamType have = graph_->params[static_cast<size_t>(i)].type;
    if (have != type) {
        // The key includes the operation, so a mistaken setBool and a mistaken getBool on one
        // parameter are each logged once.
        report("type:" + name + op, "SpriteAnimator " + object().name() + ": parameter '" + name +
                                        "' of graph " + graph_->name + " is a " + typeName(have) +
                                        ", not a " + typeName(type) + " (" + op + ")");
        return -1;
    }
    return i;
}

void SpriteAnimator::setValue(const std::string& name, ParamType type, float v, const char* op) {
    int i = param(name, type, op);
    if (i >= 0) values_[static_cast<size_t>(i)] = v;
}

void SpriteAnimator::setBool(const std::string& n, bool v) {
    setValue(n, ParamType::Bool, v ? 1.f : 0.f, "setBool");
}
void SpriteAnimator::setInteger(const std::string& n, int v) {
    // Values are stored as float, so whole numbers beyond 16777216 can lose exactness: 16777217 is
    // kept as 16777216.
    setValue(n, ParamType::Int, static_cast<float>(v), "setInteger");
}
void SpriteAnimator::setFloat(const std::string& n, float v) {
    setValue(n, ParamType::Float, v, "setFloat");
}
void SpriteAnimator::setTrigger(const std::string& n) {
    setValue(n, ParamType::Trigger, 1, "setTrigger");
}
void SpriteAnimator::resetTrigger(const std::string& n) {
    setValue(n, ParamType::Trigger, 0, "resetTrigger");
}

bool SpriteAnimator::getBool(const std::string& n) const {
    int i = param(n, ParamType::Bool, "getBool");
    return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}
int SpriteAnimator::getInteger(const std::string& n) const {
    int i = param(n, ParamType::Int, "getInteger");
    return i >= 0 ? static_cast<int>(values_[static_cast<size_t>(i)]) : 0;
}
float SpriteAnimator::getFloat(const std::string& n) const {
    int i = param(n, ParamType::Float, "getFloat");
    return i >= 0 ? values_[static_cast<size_t>(i)] : 0.f;
}
bool SpriteAnimator::isTriggerSet(const std::string& n) const {
    int i = param(n, ParamType::Trigger, "isTriggerSet");
    return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}
bool SpriteAnimator::hasParameter(const std::string& n) const {
    return ensureBound() && graph_->findParam(n) >= 0;
}

// ---- states ----------------------------------------------------------------------------------

const std::string& SpriteAnimator::currentState() const {
    if (!ensureBound()) return kEmpty;
    return graph_->states[static_cast<size_t>(current_)].name;
}

float SpriteAnimator::normalizedTime() const {
    if (!ensureBound()) return 0;
    return stateTime_ / graph_->states[static_cast<size_t>(current_)].lengthSeconds();
}

const std::string& SpriteAnimator::currentAtlas() const {
    if (!ensureBound()) return kEmpty;
    return graph_->states[static_cast<size_t>(current_)].atlas;
}

int SpriteAnimator::currentFrameIndex() const {
    if (!ensureBound()) return -1;
    const GraphState& st = graph_->states[static_cast<size_t>(current_)];
    if (st.frameCount <= 0) return -1;
    // At 12 fps after 0.5 s, i is 6: a looping clip of 4 frames shows 6 % 4 = 2, while a one-shot
    // clip stays on its last frame, 3.
    int i = static_cast<int>(std::floor(stateTime_ * st.fps));
    return st.loop ? i % st.frameCount : std::min(i, st.frameCount - 1);
}

const std::string& SpriteAnimator::currentFrame() const {
    int i = currentFrameIndex();
    if (i < 0) return kEmpty;
    return graph_->states[static_cast<size_t>(current_)].frameNames[static_cast<size_t>(i)];
}

std::vector<StateBehaviour*> SpriteAnimator::behavioursOf(const std::string& stateName) {
    std::vector<StateBehaviour*> out;
    if (!ensureBound()) return out;
    int s = graph_->findState(stateName);
    if (s < 0) return out;
    for (auto& b : behaviours_[static_cast<size_t>(s)]) out.push_back(b.get());
    return out;
}

void SpriteAnimator::play(const std::string& stateName) {
    if (!ensureBound()) return;
    int s = graph_->findState(stateName);
    if (s < 0) {
        report("state:" + stateName, "SpriteAnimator " + object().name() + ": graph " +
                                         graph_->name + " has no state '" + stateName + "' (play)");
        return;
    }
    // The callbacks wait for the next settle(), which exits entered_ and enters current_. Playing
    // B and then C from state A before an update therefore runs A's exit and C's enter, and B gets
    // neither.
    switchTo(s);
    showFrame();
}

void SpriteAnimator::switchTo(int state) {
    current_ = state;
    // A serial, not the state number, marks the switch, so going from a state to itself still runs
    // exit and enter.
    ++switchSerial_;
    stateTime_ = 0;
}

// ---- the update ------------------------------------------------------------------------------

const AnimationTransition* SpriteAnimator::pickTransition() const {
    return graph_->pickTransition(current_, values_, normalizedTime());
}

// Runs pending exit/enter callbacks and follows transitions until the state is stable or the
// budget is spent. Returns false when the budget ran out.
bool SpriteAnimator::settle(int& budget) {
    while (true) {
        if (enteredSerial_ != switchSerial_) {
            int leaving = entered_;
            uint64_t serial = switchSerial_;
            entered_ = -1;
            if (leaving >= 0)
                for (auto& b : behaviours_[static_cast<size_t>(leaving)]) b->onStateExit(*this);
            // An exit callback may have switched again: enter whatever is current now.
            serial = switchSerial_;
            int target = current_;
            entered_ = target;
            // Recorded before the enter callbacks, so a play() made inside one makes the serials
            // differ again and is handled on the next pass.
            enteredSerial_ = serial;
            for (auto& b : behaviours_[static_cast<size_t>(target)]) b->onStateEnter(*this);
            // A play() from an enter callback spends the same budget as a transition; otherwise
            // two states whose onStateEnter play each other would never end.
            if (enteredSerial_ != switchSerial_ && --budget <= 0) break;
            continue;
        }
        const AnimationTransition* t = pickTransition();
        if (!t) return true;
        // With a budget of 8, eight transitions are followed and the ninth is refused before it
        // switches or consumes triggers.
        if (--budget < 0) break;
        // Only the triggers named by the taken transition are cleared, and before the switch, so
        // the next pass cannot take another transition on the same setting of the trigger.
        for (const TransitionCondition& c : t->conditions)
            if (c.op == TransitionCondition::Op::TriggerSet)
                values_[static_cast<size_t>(c.param)] = 0;
        switchTo(t->to);
    }
    report("loop", "SpriteAnimator " + object().name() + ": graph " + graph_->name +
                       " changed state " + "more than " + std::to_string(kMaxTransitionsPerUpdate) +
                       " times in one frame; stopped in '" + currentState() + "'");
    return false;
}

void SpriteAnimator::update(float dt) {
    if (!ensureBound()) return;
    if (dt <= 0) return;  // paused: game-time animation stands still
    stateTime_ += dt * speed;
    int budget = kMaxTransitionsPerUpdate;
    if (settle(budget)) {
        int state = current_;
        uint64_t serial = switchSerial_;
        for (auto& b : behaviours_[static_cast<size_t>(state)]) {
            b->onStateUpdate(*this);
            if (switchSerial_ != serial) break;  // a callback played another state
        }
        // The budget is what the first settle() left over, so the limit covers the whole update
        // and not each call.
        settle(budget);
    }
    showFrame();
}

void SpriteAnimator::showFrame() {
    int frame = currentFrameIndex();
    // A state without a clip leaves the previous picture up, and an unchanged state and frame are
    // not sent again.
    if (frame < 0 || (current_ == shownState_ && frame == shownFrame_)) return;
    shownState_ = current_;
    shownFrame_ = frame;
    const FrameSink& sink = frameSink_ ? frameSink_ : defaultSink();
    SceneObject* target = spriteObject ? spriteObject.get() : &object();
    if (sink) return sink(*target, currentAtlas(), currentFrame());
    if (auto* sprite = target->get<Sprite>()) sprite->setFrame(currentAtlas(), currentFrame());
}

}  // namespace eng

#pragma once
// The SpriteAnimator component: runs one animator graph (animator_graph.h) for its object, keeps
// the parameter values, the current state and its time, shows the current clip frame on a
// sprite, and calls the states' behaviours (state_behaviour.h).
//
// WHEN THINGS HAPPEN. The SpriteAnimatorSystem updates every started, enabled animator once per
// frame in the runtime's afterFrame phase (after the components' onFrame and the routines,
// before onLateFrame), in creation order. One update:
//   1. the state's time advances by the frame's game time × `speed` (real time when
//      `unscaledTime`); at time scale 0 the update stops here and nothing else happens
//   2. settle: a pending state change (play(), or the entry state on the first update) runs
//      the old state's onStateExit and the new state's onStateEnter; then the transitions are
//      tested (any-state ones first, then the current state's, each in file order) and the
//      first that holds switches state (exit, enter) and consumes its triggers; repeated
//      until nothing changes
//   3. onStateUpdate of the current state's behaviours
//   4. settle again, so a parameter set by an onStateUpdate (or by onStateEnter, in step 2)
//      leads to its state in the same frame; that state's first onStateUpdate is next frame
//   5. the frame of the current clip is handed to the frame sink
// A parameter set in any onFrame, routine or contact callback is therefore seen by the same
// frame's update. Each update follows at most kMaxTransitionsPerUpdate state changes; more
// means the graph loops, which is logged once and resumed next frame.
//
// play(state) switches at once: currentState(), time 0 and the shown frame change during the
// call; the exit and enter callbacks run at the animator's next update (this frame's, when
// called before afterFrame). Transitions are immediate (no cross-fade): isInTransition() is
// always false and is kept for callers written against cross-fading animators.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animator/animator_graph.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace eng {

class StateBehaviour;

class SpriteAnimator : public Component {
    LP_COMPONENT(SpriteAnimator, Component)
  public:
    static constexpr int kMaxTransitionsPerUpdate = 8;

    LP_FIELD(std::string, graph);  // name of assets/animators/<graph>.json
    // The object whose sprite shows the frames; empty: this animator's own object.
    LP_FIELD(Ref<SceneObject>, spriteObject);
    LP_FIELD(float, speed, = 1);            // playback rate of every state
    LP_FIELD(bool, unscaledTime, = false);  // run on real time (interface while paused)

    SpriteAnimator();
    ~SpriteAnimator() override;

    // Shows a frame: (the sprite's object, atlas name, frame name "<sprite>/<index>").
    // Without any sink the frame goes on the Sprite of that object (when it has one).
    using FrameSink = std::function<void(SceneObject& target, const std::string& atlas,
                                         const std::string& frame)>;
    // Replaces the Sprite default for every animator (tools that draw differently).
    static void setDefaultFrameSink(FrameSink sink);
    // This animator only (tests, special cases); overrides the default.
    void setFrameSink(FrameSink sink) { frameSink_ = std::move(sink); }

    // ---- parameters. Unknown names and wrong types are logged once per graph and ignored.
    void setBool(const std::string& name, bool value);
    void setInteger(const std::string& name, int value);
    void setFloat(const std::string& name, float value);
    void setTrigger(const std::string& name);  // stays set until a transition consumes it
    void resetTrigger(const std::string& name);
    bool getBool(const std::string& name) const;
    int getInteger(const std::string& name) const;
    float getFloat(const std::string& name) const;
    bool isTriggerSet(const std::string& name) const;
    bool hasParameter(const std::string& name) const;
    // Every parameter's value in the graph's parameter order (bools and triggers 0 or 1).
    const std::vector<float>& parameterValues() const {
        ensureBound();
        return values_;
    }

    // ---- states
    void play(const std::string& stateName);
    const std::string& currentState() const;  // empty without a graph
    bool isInState(const std::string& stateName) const { return currentState() == stateName; }
    float stateTime() const { return stateTime_; }  // seconds in the current state
    // Plays of the current clip so far (1.0 = once through; keeps growing while looping).
    float normalizedTime() const;
    bool isInTransition() const { return false; }
    const std::string& currentAtlas() const;
    const std::string& currentFrame() const;  // "hero_run/2"; empty when the state has no clip
    int currentFrameIndex() const;

    // The first behaviour of that class on any state (behaviours are made on first use).
    template <class T>
    T* getBehaviour() {
        ensureBound();
        for (auto& list : behaviours_)
            for (auto& b : list)
                if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }
    // The behaviours of one state, in graph order.
    std::vector<StateBehaviour*> behavioursOf(const std::string& stateName);

    // A graph made by code instead of a file (also sets `graph` to its name).
    void setGraph(std::shared_ptr<const AnimationGraph> g);
    const AnimationGraph* graphData() const { return graph_.get(); }

    // One update (see the top of this file); the SpriteAnimatorSystem calls it.
    void update(float dt);

    void onCreate() override;
    void onDestroy() override;

  private:
    bool ensureBound() const;
    void bind(std::shared_ptr<const AnimationGraph> g);
    int param(const std::string& name, ParamType type, const char* op) const;
    void setValue(const std::string& name, ParamType type, float v, const char* op);
    void switchTo(int state);
    bool settle(int& budget);
    const AnimationTransition* pickTransition() const;
    void showFrame();
    void report(const std::string& key, const std::string& line) const;

    std::shared_ptr<const AnimationGraph> graph_;
    std::string boundName_;
    bool bindFailed_ = false;
    std::vector<float> values_;
    std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours_;
    int current_ = -1;
    uint64_t switchSerial_ = 1;  // bumps on every switch, self-transitions included
    int entered_ = -1;           // the state whose onStateEnter ran last (-1: none)
    uint64_t enteredSerial_ = 0;
    float stateTime_ = 0;
    int shownState_ = -1, shownFrame_ = -1;
    FrameSink frameSink_;
};

}  // namespace eng

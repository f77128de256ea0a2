#pragma once
// The base of every behaviour in the game. Every component goes through the same lifecycle,
// driven by the runtime (the order within a frame is written down in runtime.h):
//
//   onCreate   once, when its object first becomes active in the scene; content fields are set
//   onEnable   each time it becomes enabled and active;   onDisable  the reverse
//   onStart    once, before its first onFrame / onPhysicsStep
//   onPhysicsStep, onFrame, onLateFrame   every physics step / frame while enabled and active
//   onContactBegin/Stay/End, onTriggerEnter/Stay/Exit   after the physics step that saw them
//   onDestroy  when the object (or the component) ends

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/contact.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"
#include "engine/core/tracked.h"

namespace eng {

class SceneObject;
class Collider;

class Component : public Tracked {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    static ComponentClass& staticClass();
    virtual const ComponentClass& componentClass() const { return staticClass(); }
    const std::string& className() const { return componentClass().name(); }

    SceneObject& object() const { return *object_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    bool isActiveAndEnabled() const;

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    // Called for every live component each step and frame, so the empty defaults note that
    // they were reached: the runtime then stops calling that hook on that component. An
    // override that calls Component's own version is taken as having nothing to do there.
    virtual void onPhysicsStep();
    virtual void onFrame();
    virtual void onLateFrame();
    virtual void onDestroy() {}
    virtual void onContactBegin(const Contact&) {}
    virtual void onContactStay(const Contact&) {}
    virtual void onContactEnd(const Contact&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}

    // Same-object and hierarchy lookups, for brevity in game code.
    template <class T>
    T* get() const;

    // Deferred work owned by this component.
    void startRoutine(Routine r);
    void stopRoutines();
    void invoke(double seconds, std::function<void()> fn);

    // Where it is in its lifecycle (systems skip components not started or already ended).
    bool created() const { return state_.created; }
    bool started() const { return state_.started; }
    bool destroyed() const { return state_.destroyed; }

    // A fresh instance of the same class with every registered field copied.
    std::unique_ptr<Component> cloneFields() const;

  private:
    // The lifecycle is driven by the runtime alone; the object attaches its components.
    friend class Runtime;
    friend class SceneObject;
    enum : unsigned char { kIdlePhysicsStep = 1, kIdleFrame = 2, kIdleLateFrame = 4 };
    struct State {
        bool created = false, started = false, enabledCalled = false, destroyed = false;
        unsigned char idleHooks = 0;  // the per-frame hooks found empty (kIdle... bits)
    };
    State& lifecycle() { return state_; }
    void markIdle(unsigned char hook);
    // How many times any component was found idle in a hook (the runtime then prunes a list).
    static uint64_t idleMarks();
    void attach(SceneObject* o) { object_ = o; }

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    State state_;
};

template <class C>
nlohmann::json FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>>::write(
    const Ref<C>& v) {
    return codec_detail::objectToJson(v ? &v->object() : nullptr);
}

}  // namespace eng

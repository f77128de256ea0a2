#pragma once
// The running game world: the objects of the current scene, the clock, the routines and the
// engine systems (physics, animation, tweens, rendering...). One Runtime exists at a time;
// `Runtime::current()` reaches it.
//
// THE FRAME ORDER (Runtime::frame). Everything the game does happens at one of these places:
//
//   1. clock      game time advances by the real frame time (capped at 1/3 s) times timeScale
//   2. start      components not yet started get onStart (also before each later phase)
//   3. physics    while a whole fixed step (0.02 s of game time) is due, at most 16 times:
//                   a. onPhysicsStep of every component
//                   b. systems' physicsStep: bodies take moved transforms, the world steps,
//                      transforms take the bodies' motion, then contacts and triggers are
//                      delivered (begin/enter, stay, end/exit), never from inside the solver
//   4. frame      onFrame of every component
//   5. routines   waiting routines and delayed calls whose time has come resume
//   6. systems    afterFrame: animators (state behaviours enter/update/exit), tweens, movers
//   7. late       onLateFrame of every component (cameras follow here)
//   8. systems    afterLateFrame: visibility against the cameras, drawing lists
//   9. end        due destructions run (onDisable, onDestroy, removal); a requested scene
//                 change happens; the frame counter advances
//
// Objects created during a phase enter the scene at once (onCreate, onEnable) and get onStart
// before the next phase that would call them. Destroying is never immediate: an object ends
// at step 9 of the frame its delay runs out, so references stay valid within a frame.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/scene_object.h"

namespace eng {

// An engine service hooked into the frame. Lower `order` runs first within a phase.
class System {
  public:
    virtual ~System() = default;
    virtual int order() const { return 0; }
    virtual void physicsStep(float dt) { (void)dt; }
    virtual void afterFrame() {}
    virtual void afterLateFrame() {}
    // Before the objects of the old scene end (the scene is changing).
    virtual void sceneUnloading() {}
};

class Runtime {
  public:
    static constexpr int kMaxPhysicsStepsPerFrame = 16;

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static bool exists();

    Clock& clock() { return clock_; }

    // ---- objects
    // A new, active, empty object in the scene (under `parent` when given).
    SceneObject* create(std::string name, SceneObject* parent = nullptr);
    // Takes a detached tree into the scene (under `parent` when given): onCreate/onEnable run.
    SceneObject* adopt(std::unique_ptr<SceneObject> tree, SceneObject* parent = nullptr);
    // A copy of a template or a live object, placed at a world position when given.
    SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject* instantiate(const SceneObject& original, Vec2 worldPosition,
                             SceneObject* parent = nullptr);
    // Ends an object (and its children) after a delay in seconds of game time.
    void destroy(SceneObject* object, double delaySeconds = 0);
    void destroy(Component* component);
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

    // Active objects only, as the game expects from a search by name or tag.
    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    // Components of active objects, depth first; kept per type until the scene changes
    // (SceneObject::sceneChanged), since interface code asks for the same few every frame.
    template <class T>
    T* findComponent() const {
        const std::vector<void*>& found = sceneFind<T>();
        return found.empty() ? nullptr : static_cast<T*>(found.front());
    }
    template <class T>
    std::vector<T*> findComponents() const {
        const std::vector<void*>& found = sceneFind<T>();
        std::vector<T*> out;
        out.reserve(found.size());
        for (void* t : found) out.push_back(static_cast<T*>(t));
        return out;
    }
    // Every object in the scene, depth first, inactive ones included.
    void forEachObject(const std::function<void(SceneObject&)>& fn) const;

    // ---- scenes
    using SceneBuilder = std::function<void(Runtime&)>;
    // A scene made by code (tests, tools). Content scenes come through the scene loader.
    void registerScene(const std::string& name, SceneBuilder build);
    // Called for a scene name no builder knows; returns false when it cannot load it.
    void setSceneLoader(std::function<bool(Runtime&, const std::string&)> loader);
    // Changes scene at the end of this frame.
    void loadScene(const std::string& name);
    // Changes scene now (between frames: start-up, tests).
    bool loadSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }

    // ---- the frame
    void frame(float realDt);
    // Runs n frames of dt each.
    void run(int frames, float dt = 1.f / 60.f);

    // ---- systems
    void addSystem(System* s);
    void removeSystem(System* s);
    template <class T>
    T* system() const {
        for (System* s : systems_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }
    // Systems owned by the runtime (ended with it).
    template <class T, class... Args>
    T* ownSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = s.get();
        owned_.push_back(std::move(s));
        addSystem(raw);
        return raw;
    }
    // The system of type T, made and owned by the runtime on first use.
    template <class T>
    T& ensureSystem() {
        if (T* existing = system<T>()) return *existing;
        return *ownSystem<T>();
    }

    // ---- routines (see routine.h)
    void startRoutine(Component* owner, Routine r);
    void stopRoutines(Component* owner);
    void invoke(Component* owner, double seconds, std::function<void()> fn);

  private:
    // ---- lifecycle hooks: objects and components report here, nobody else
    friend class SceneObject;
    friend class Component;
    void objectEntered(SceneObject& o);
    void activationChanged(SceneObject& o);
    void componentEnabledChanged(Component& c);
    void componentAdded(Component& c);

    struct Waiting {
        Routine::Handle handle;
        Ref<Component> owner;
        uint64_t id;
    };
    struct Delayed {
        Ref<Component> owner;
        double at;
        std::function<void()> fn;
    };
    struct PendingDestroy {
        Ref<SceneObject> object;
        Ref<Component> component;
        double at;
    };

    void startPending();
    void enter(SceneObject& o);
    void wake(Component& c);
    void setLive(SceneObject& o, bool live);
    void runDestroys(bool all);
    void endObject(std::unique_ptr<SceneObject> o);
    void endComponentTree(SceneObject& o);
    void applySceneChange();
    void compact();
    void resumeRoutines();
    // Each list: the live components whose hook may do work, in creation order.
    enum Hook { kPhysicsStepHook, kFrameHook, kLateFrameHook, kHookCount };
    template <class F>
    void forEachLive(Hook hook, F&& fn);

    struct SceneFind {
        uint64_t epoch = 0;
        std::vector<void*> found;
    };
    template <class T>
    const std::vector<void*>& sceneFind() const {
        SceneFind& f = sceneFinds_[&SceneObject::kLookupType<T>];
        if (f.epoch == SceneObject::sceneEpoch()) return f.found;
        std::vector<T*> all;
        for (auto& r : roots_) r->collect<T>(all, false);
        f.found.clear();
        for (T* t : all) f.found.push_back(const_cast<void*>(static_cast<const volatile void*>(t)));
        f.epoch = SceneObject::sceneEpoch();
        return f.found;
    }

    Clock clock_;
    double physicsAccumulator_ = 0;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> live_;  // created components, in creation order
    std::vector<Component*> hooked_[kHookCount];
    std::vector<Component*> toStart_;
    std::vector<Waiting> waiting_;
    std::vector<Delayed> delayed_;
    std::vector<PendingDestroy> destroys_;
    std::vector<System*> systems_;
    std::vector<std::unique_ptr<System>> owned_;
    std::map<std::string, SceneBuilder> scenes_;
    mutable std::unordered_map<const void*, SceneFind> sceneFinds_;
    std::function<bool(Runtime&, const std::string&)> sceneLoader_;
    std::string sceneName_, pendingScene_;
    bool hasPendingScene_ = false;
    bool deadComponents_ = false;
    uint64_t nextRoutineId_ = 1;
};

// Shorthands for game code.
inline Runtime& runtime() {
    return Runtime::current();
}
inline Clock& gameClock() {
    return Runtime::current().clock();
}

}  // namespace eng

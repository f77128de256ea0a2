/*
 * Runs the scene: it owns the tree of objects, calls component hooks in a fixed order each frame,
 * and ends objects, changes scenes and resumes routines at set points. New components pass through
 * wake into the per-hook lists and a start queue, which startPending empties before the hooks
 * reach them. Destruction is queued and carried out near the end of frame, so raw component
 * pointers in those lists must be purged by compact before their memory goes. Stopped routines are
 * likewise only marked, then freed in resumeRoutines. Objects, clock and systems hang off a single
 * current Runtime, which must exist before a routine can wait.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"

namespace eng {
namespace {
Runtime* g_current = nullptr;

void forTree(SceneObject& o, const std::function<void(SceneObject&)>& fn) {
    // Parents are visited before children. The index loop re-reads the size, so fn may add
    // children while the walk is under way; those are visited too.
    fn(o);
    for (size_t i = 0; i < o.children().size(); ++i) forTree(*o.children()[i], fn);
}
}  // namespace

void WaitAwaiter::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    Clock& c = Runtime::current().clock();
    p.wait = kind;
    // The frame number keeps a NextFrame wait begun in onFrame from being resumed by
    // resumeRoutines later in the same frame: it is due only once the counter has passed this
    // value.
    p.afterFrame = c.frame();
    if (kind == WaitKind::GameTime) p.until = c.time() + seconds;
    if (kind == WaitKind::RealTime) p.until = c.realTime() + seconds;
}

Runtime::Runtime() {
    assert(!g_current && "one Runtime at a time");
    g_current = this;
}

Runtime::~Runtime() {
    // Suspended routines go first, since their frames may refer to components that are about to
    // end. Destroying the handle also runs the destructors of the routine's locals.
    for (auto& w : waiting_)
        if (w.handle) w.handle.destroy();
    waiting_.clear();
    for (System* s : systems_) s->sceneUnloading();
    // End every object while the systems they talk to still exist.
    while (!roots_.empty()) {
        // Each root leaves the list before its handlers run, so they no longer find it there.
        // Testing for empty each time round also catches roots that a handler adds.
        auto o = std::move(roots_.back());
        roots_.pop_back();
        SceneObject::sceneChanged();
        endObject(std::move(o));
    }
    systems_.clear();
    owned_.clear();
    // Cleared last, so handlers that run during the teardown can still call current().
    g_current = nullptr;
}

Runtime& Runtime::current() {
    assert(g_current && "no Runtime");
    return *g_current;
}
bool Runtime::exists() {
    return g_current != nullptr;
}

// ---- objects ---------------------------------------------------------------------------------

SceneObject* Runtime::create(std::string name, SceneObject* parent) {
    return adopt(std::make_unique<SceneObject>(std::move(name)), parent);
}

SceneObject* Runtime::adopt(std::unique_ptr<SceneObject> tree, SceneObject* parent) {
    // Taken before the move, because tree is empty afterwards.
    SceneObject* raw = tree.get();
    if (parent) return parent->addChild(std::move(tree));
    roots_.push_back(std::move(tree));
    SceneObject::sceneChanged();
    objectEntered(*raw);
    return raw;
}

SceneObject* Runtime::instantiate(const SceneObject& original, SceneObject* parent) {
    return adopt(original.clone(), parent);
}

SceneObject* Runtime::instantiate(const SceneObject& original, Vec2 worldPosition,
                                  SceneObject* parent) {
    auto copy = original.clone();
    SceneObject* raw = copy.get();
    // Place before it enters, so onCreate already sees its final position.
    if (parent) {
        // The parent link is borrowed only while the world position is set. It is cleared again
        // because adopt does the real attaching, and both notices follow each flip since the
        // parent bears on transform and activity alike.
        copy->parent_ = parent;
        SceneObject::transformsChanged();
        SceneObject::activityChanged();
        copy->setPosition(worldPosition);
        copy->parent_ = nullptr;
        SceneObject::transformsChanged();
        SceneObject::activityChanged();
    } else {
        copy->setPosition(worldPosition);
    }
    adopt(std::move(copy), parent);
    return raw;
}

void Runtime::destroy(SceneObject* object, double delaySeconds) {
    if (!object || object->destroyed_) return;
    // Only queued here; runDestroys acts on it at the end of a frame. The time is game time: at 10
    // with a delay of 2 it is due at 12, and a negative delay counts as 0. Queuing the same object
    // twice does no harm, as the second entry is skipped.
    destroys_.push_back({object, nullptr, clock_.time() + std::max(0.0, delaySeconds)});
}

void Runtime::destroy(Component* component) {
    if (!component || component->lifecycle().destroyed) return;
    destroys_.push_back({nullptr, component, clock_.time()});
}

SceneObject* Runtime::find(std::string_view name) const {
    SceneObject* found = nullptr;
    std::function<bool(SceneObject&)> walk = [&](SceneObject& o) {
        // Returning here prunes the whole subtree, so a child of an inactive object is not found
        // even if its own flag is on.
        if (!o.activeSelf() || o.destroyed()) return false;
        if (o.name() == name) {
            found = &o;
            return true;
        }
        for (auto& c : o.children())
            if (walk(*c)) return true;
        return false;
    };
    for (auto& r : roots_)
        if (walk(*r)) break;
    return found;
}

std::vector<SceneObject*> Runtime::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        if (!o.activeSelf() || o.destroyed()) return;
        if (o.tag() == tag) out.push_back(&o);
        for (auto& c : o.children()) walk(*c);
    };
    for (auto& r : roots_) walk(*r);
    return out;
}

SceneObject* Runtime::findWithTag(std::string_view tag) const {
    // Collects every match and takes the first in tree order, so it costs a full walk even when
    // the first root matches.
    auto all = findAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

void Runtime::forEachObject(const std::function<void(SceneObject&)>& fn) const {
    // Unlike find, this also visits inactive objects.
    for (size_t i = 0; i < roots_.size(); ++i) forTree(*roots_[i], fn);
}

// ---- lifecycle -------------------------------------------------------------------------------

void Runtime::objectEntered(SceneObject& o) {
    // The whole subtree is marked before any component wakes, so an onCreate handler sees its
    // children as already in the scene.
    forTree(o, [](SceneObject& x) { x.inScene_ = true; });
    if (o.activeInHierarchy()) setLive(o, true);
}

void Runtime::componentAdded(Component& c) {
    // On an inactive object the component is not created yet; setLive wakes it when the object
    // becomes active.
    if (c.object().activeInHierarchy()) {
        wake(c);
    }
}

void Runtime::activationChanged(SceneObject& o) {
    setLive(o, o.activeInHierarchy());
}

void Runtime::componentEnabledChanged(Component& c) {
    auto& st = c.lifecycle();
    // Before creation there is nothing to pair up: wake calls onEnable itself when the time comes.
    // Afterwards enabledCalled keeps onEnable and onDisable strictly alternating, whatever the
    // number of flag changes.
    if (!st.created || st.destroyed) return;
    bool shouldRun = c.enabled() && c.object().activeInHierarchy();
    if (shouldRun && !st.enabledCalled) {
        st.enabledCalled = true;
        c.onEnable();
    } else if (!shouldRun && st.enabledCalled) {
        st.enabledCalled = false;
        c.onDisable();
    }
}

void Runtime::wake(Component& c) {
    auto& st = c.lifecycle();
    if (st.destroyed) return;
    if (!st.created) {
        // Set before onCreate, so a handler that re-enters wake cannot create the component twice.
        // Joining the lists first also puts this component ahead of those its onCreate adds.
        // onCreate runs even when the component is disabled.
        st.created = true;
        live_.push_back(&c);
        for (auto& list : hooked_) list.push_back(&c);
        toStart_.push_back(&c);
        c.onCreate();
    }
    // Everything is tested again because onCreate may have disabled the component, put its object
    // to sleep or already caused onEnable.
    if (c.enabled() && !st.enabledCalled && c.object().activeInHierarchy() && !st.destroyed) {
        st.enabledCalled = true;
        c.onEnable();
    }
}

// Brings a subtree to life or puts it to sleep. Children whose own flag is off stay asleep.
void Runtime::setLive(SceneObject& o, bool live) {
    if (o.destroyed_) return;
    if (live && !o.active_) return;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (live) {
            wake(c);
        } else {
            if (c.lifecycle().enabledCalled) {
                c.lifecycle().enabledCalled = false;
                c.onDisable();
            }
            // Putting an object to sleep ends its routines and delayed calls for good; waking it
            // does not bring them back. Disabling just the component, through
            // componentEnabledChanged, leaves them running.
            stopRoutines(&c);
        }
    }
    for (size_t i = 0; i < o.children_.size(); ++i) {
        SceneObject& ch = *o.children_[i];
        if (live && !ch.active_) continue;
        setLive(ch, live);
    }
}

void Runtime::startPending() {
    if (toStart_.empty()) return;
    // Starting may create objects (and so more components to start): loop until none is left.
    while (true) {
        std::vector<Component*> batch;
        // Swapping leaves toStart_ free to collect what the onStart handlers create, without
        // disturbing the loop over batch.
        batch.swap(toStart_);
        bool startedAny = false;
        std::vector<Component*> waitingForActivation;
        for (Component* c : batch) {
            auto& st = c->lifecycle();
            if (st.destroyed || st.started) continue;
            if (!c->isActiveAndEnabled()) {
                waitingForActivation.push_back(c);
                continue;
            }
            st.started = true;
            startedAny = true;
            c->onStart();
        }
        // Components still asleep go back in front of the newcomers, which keeps creation order
        // for later starts.
        toStart_.insert(toStart_.begin(), waitingForActivation.begin(), waitingForActivation.end());
        // Stops when the queue holds only sleepers. If A starts and creates C while B sleeps, the
        // queue is B, C: size 2 against 1 sleeper, so it goes round again. C then starts, leaving
        // B alone: 1 against 1, and the loop ends.
        if (!startedAny || toStart_.size() == waitingForActivation.size()) break;
    }
}

template <class F>
void Runtime::forEachLive(Hook hook, F&& fn) {
    // Indexed by hook, so the order must match the Hook values: physics step, frame, late frame.
    static constexpr unsigned char kIdleBit[kHookCount] = {
        Component::kIdlePhysicsStep, Component::kIdleFrame, Component::kIdleLateFrame};
    const unsigned char idle = kIdleBit[hook];
    std::vector<Component*>& list = hooked_[hook];
    const uint64_t marksBefore = Component::idleMarks();
    // Components created during the loop are appended and wait for their onStart.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        auto& st = c->lifecycle();
        if (st.destroyed || !st.started || !c->enabled() || !c->object().activeInHierarchy())
            continue;
        fn(*c);
    }
    // Dropping members keeps the others' order: every replay steps them as before.
    if (Component::idleMarks() != marksBefore)
        std::erase_if(list,
                      [idle](Component* c) { return (c->lifecycle().idleHooks & idle) != 0; });
}

// ---- the frame -------------------------------------------------------------------------------

void Runtime::frame(float realDt) {
    clock_.beginFrame(realDt);
    startPending();

    // Leftover time carries over between frames. With a fixed step of 0.02 and 0.05 gathered, two
    // steps run, 0.01 stays and the alpha below becomes 0.5.
    physicsAccumulator_ += clock_.frameDt();
    int steps = 0;
    const float fixed = clock_.fixedStep();
    // The small tolerance lets a step run when rounding leaves the sum a hair short of it. That
    // can make the remainder slightly negative, which the clamp below turns into 0.
    while (physicsAccumulator_ + 1e-7 >= fixed && steps < kMaxPhysicsStepsPerFrame) {
        clock_.setInPhysics(true);
        forEachLive(kPhysicsStepHook, [](Component& c) { c.onPhysicsStep(); });
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->physicsStep(fixed);
        clock_.setInPhysics(false);
        // Components created during this step get their onStart before the next step, so they can
        // take part in it.
        startPending();
        physicsAccumulator_ -= fixed;
        ++steps;
    }
    // At the step limit the backlog is thrown away: the game slows down instead of spending ever
    // longer frames on catching up.
    if (steps == kMaxPhysicsStepsPerFrame) physicsAccumulator_ = 0;
    clock_.setPhysicsAlpha(static_cast<float>(std::clamp(physicsAccumulator_ / fixed, 0.0, 1.0)));

    startPending();
    forEachLive(kFrameHook, [](Component& c) { c.onFrame(); });
    resumeRoutines();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterFrame();
    startPending();
    forEachLive(kLateFrameHook, [](Component& c) { c.onLateFrame(); });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterLateFrame();

    // Runs after all hooks and systems, so an object destroyed during the frame stays valid until
    // here. A scene change follows, so due destructions are finished in the old scene.
    runDestroys(false);
    if (hasPendingScene_) applySceneChange();
    compact();
    clock_.endFrame();
}

void Runtime::run(int frames, float dt) {
    for (int i = 0; i < frames; ++i) frame(dt);
}

// ---- destruction -----------------------------------------------------------------------------

void Runtime::runDestroys(bool all) {
    // Destroying can queue more destructions (onDestroy handlers); take them in the same pass.
    for (size_t i = 0; i < destroys_.size();) {
        // With all set, entries are taken whatever their time. Otherwise one not yet due is
        // stepped over and stays queued.
        if (!all && destroys_[i].at > clock_.time()) {
            ++i;
            continue;
        }
        // Copied and removed before any handler runs, because handlers may append to destroys_ and
        // move its storage. The index stays put, since the next entry has slid into this place.
        PendingDestroy d = destroys_[i];
        destroys_.erase(destroys_.begin() + static_cast<long>(i));
        if (Component* c = d.component.get()) {
            auto& comps = c->object().components_;
            if (c->lifecycle().enabledCalled) {
                c->lifecycle().enabledCalled = false;
                c->onDisable();
            }
            if (c->lifecycle().created) c->onDestroy();
            // Set after onDestroy, so during that call the component does not yet count as
            // destroyed.
            c->lifecycle().destroyed = true;
            c->object().componentsChanged();
            stopRoutines(c);
            deadComponents_ = true;
            // The raw pointers must leave live_, hooked_ and toStart_ before the erase below frees
            // the component.
            compact();
            SceneObject& owner = c->object();
            for (auto it = comps.begin(); it != comps.end(); ++it)
                if (it->get() == c) {
                    comps.erase(it);
                    break;
                }
            owner.componentsChanged();
            continue;
        }
        SceneObject* o = d.object.get();
        if (!o || o->destroyed_) continue;
        std::unique_ptr<SceneObject> owned;
        if (o->parent_) {
            // Ownership moves out of the tree before the object ends, so its handlers run when it
            // is no longer among its parent's children or the roots.
            owned = o->parent_->detachChild(o);
        } else {
            for (auto it = roots_.begin(); it != roots_.end(); ++it)
                if (it->get() == o) {
                    owned = std::move(*it);
                    roots_.erase(it);
                    SceneObject::sceneChanged();
                    break;
                }
        }
        if (owned) endObject(std::move(owned));
    }
}

void Runtime::endComponentTree(SceneObject& o) {
    // Set first, so that handlers which destroy or reactivate this object have no effect: destroy
    // and setLive both return early.
    o.destroyed_ = true;
    for (auto& c : o.components_) {
        auto& st = c->lifecycle();
        if (st.enabledCalled) {
            st.enabledCalled = false;
            c->onDisable();
        }
    }
    // A second loop, so that every component of the object has had onDisable before the first
    // onDestroy. Children follow only after their parent is finished.
    for (auto& c : o.components_) {
        auto& st = c->lifecycle();
        if (st.created && !st.destroyed) c->onDestroy();
        st.destroyed = true;
        o.componentsChanged();
        stopRoutines(c.get());
    }
    for (size_t i = 0; i < o.children_.size(); ++i) endComponentTree(*o.children_[i]);
}

void Runtime::endObject(std::unique_ptr<SceneObject> o) {
    endComponentTree(*o);
    deadComponents_ = true;
    // Must come before the reset, which frees components the lists still point to.
    compact();
    o.reset();
}

void Runtime::compact() {
    if (!deadComponents_) return;
    // Only the flag is read, so the components must still be in memory when this runs.
    auto dead = [](Component* c) { return c->lifecycle().destroyed; };
    live_.erase(std::remove_if(live_.begin(), live_.end(), dead), live_.end());
    for (auto& list : hooked_) std::erase_if(list, dead);
    toStart_.erase(std::remove_if(toStart_.begin(), toStart_.end(), dead), toStart_.end());
    deadComponents_ = false;
}

// ---- scenes ----------------------------------------------------------------------------------

void Runtime::registerScene(const std::string& name, SceneBuilder build) {
    scenes_[name] = std::move(build);
}

void Runtime::setSceneLoader(std::function<bool(Runtime&, const std::string&)> loader) {
    sceneLoader_ = std::move(loader);
}

void Runtime::loadScene(const std::string& name) {
    // The change waits for the end of the frame. If several are asked for in one frame, the last
    // name wins.
    pendingScene_ = name;
    hasPendingScene_ = true;
}

void Runtime::applySceneChange() {
    // Cleared before loading, so a scene builder may itself call loadScene; that request is then
    // served at the end of the next frame.
    hasPendingScene_ = false;
    loadSceneNow(pendingScene_);
}

bool Runtime::loadSceneNow(const std::string& name) {
    for (System* s : systems_) s->sceneUnloading();
    std::vector<std::unique_ptr<SceneObject>> keep;
    std::vector<std::unique_ptr<SceneObject>> old;
    // Roots are taken out as a group, so handlers of the ending scene do not find each other's
    // objects through the runtime.
    old.swap(roots_);
    SceneObject::sceneChanged();
    // Only a root's own keep_ flag counts; a flagged child ends with its root. Moving a kept root
    // leaves a null entry, which the next loop skips.
    for (auto& r : old)
        if (r->keep_ && !r->destroyed_) keep.push_back(std::move(r));
    for (auto& r : old)
        if (r) endObject(std::move(r));
    roots_ = std::move(keep);
    SceneObject::sceneChanged();
    // Drops entries whose target has gone with the old scene. Timed destructions of kept objects
    // stay queued.
    destroys_.erase(
        std::remove_if(destroys_.begin(), destroys_.end(),
                       [](const PendingDestroy& d) { return !d.object && !d.component; }),
        destroys_.end());
    sceneName_ = name;
    // A new scene steps physics from a whole step, as a fresh start does: a run recorded from
    // a scene restart then replays in the simulator with its physics steps on the same frames.
    physicsAccumulator_ = 0;
    // A registered builder takes precedence over the loader. If neither knows the name, the result
    // is false, but the old scene has already ended and sceneName_ has changed.
    if (auto it = scenes_.find(name); it != scenes_.end()) {
        it->second(*this);
        return true;
    }
    if (sceneLoader_ && sceneLoader_(*this, name)) return true;
    Log::write("scene '" + name + "' not found");
    return false;
}

// ---- systems ---------------------------------------------------------------------------------

void Runtime::addSystem(System* s) {
    systems_.push_back(s);
    // The stable sort keeps systems of equal order in the sequence they were added.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](System* a, System* b) { return a->order() < b->order(); });
}

void Runtime::removeSystem(System* s) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end());
}

// ---- routines --------------------------------------------------------------------------------

void Runtime::startRoutine(Component* owner, Routine r) {
    // From here the handle is owned by hand: each path must destroy it or leave it in waiting_, or
    // the routine's frame leaks.
    Routine::Handle h = r.release();
    if (!h) return;
    if (owner && (owner->lifecycle().destroyed || !owner->object().activeInHierarchy())) {
        h.destroy();  // an inactive object cannot run routines
        return;
    }
    uint64_t id = nextRoutineId_++;
    // Listed before the first resume, so that stopRoutines called from within the routine can find
    // it.
    waiting_.push_back({h, owner, id});
    h.resume();
    if (h.done()) {
        // Looked up by id, not by position or reference, because the routine may have started
        // others and moved the storage. If it stopped itself its id is now 0; no entry matches and
        // resumeRoutines frees it.
        for (auto& w : waiting_)
            if (w.id == id) {
                w.handle.destroy();
                w.handle = {};
            }
    }
}

void Runtime::stopRoutines(Component* owner) {
    // Marked here, freed in resumeRoutines: the routine asking may be the one running.
    for (auto& w : waiting_)
        if (w.owner.get() == owner) w.owner = nullptr, w.id = 0;
    // Delayed calls can be erased at once, unlike routines, because resumeRoutines moves a
    // function out of the list before calling it.
    std::erase_if(delayed_, [owner](const Delayed& d) { return d.owner.get() == owner; });
}

void Runtime::invoke(Component* owner, double seconds, std::function<void()> fn) {
    // Measured in game time. The call is dropped if the owner is gone or its routines are stopped
    // before then.
    delayed_.push_back({owner, clock_.time() + seconds, std::move(fn)});
}

void Runtime::resumeRoutines() {
    // The count is fixed beforehand, so routines started by a resumed one wait for a later pass.
    // Entries are indexed afresh after each resume, as waiting_ may have been reallocated.
    const size_t n = waiting_.size();
    for (size_t i = 0; i < n && i < waiting_.size(); ++i) {
        Routine::Handle h = waiting_[i].handle;
        if (!h || waiting_[i].id == 0 || !waiting_[i].owner) continue;
        auto& p = h.promise();
        bool due = false;
        switch (p.wait) {
            case WaitKind::GameTime:
                // The tolerance keeps a rounding error in the summed time from costing an extra
                // frame.
                due = clock_.time() + 1e-9 >= p.until;
                break;
            case WaitKind::RealTime:
                due = clock_.realTime() + 1e-9 >= p.until;
                break;
            case WaitKind::NextFrame:
                due = clock_.frame() > p.afterFrame;
                break;
            case WaitKind::None:
                due = true;
                break;
        }
        if (!due) continue;
        h.resume();
        // Id 0 marks finished as well as stopped. Resuming a finished coroutine is undefined
        // behaviour, so the handle is freed just below.
        if (h.done()) waiting_[i].id = 0;
    }
    // Free what finished or was stopped.
    for (auto& w : waiting_)
        if (w.handle && (w.id == 0 || !w.owner)) {
            w.handle.destroy();
            w.handle = {};
        }
    // Also removes entries that startRoutine emptied because the routine ended without waiting.
    std::erase_if(waiting_, [](const Waiting& w) { return !w.handle; });

    for (size_t i = 0; i < delayed_.size();) {
        if (!delayed_[i].owner) {
            delayed_.erase(delayed_.begin() + static_cast<long>(i));
            continue;
        }
        if (delayed_[i].at > clock_.time() + 1e-9) {
            ++i;
            continue;
        }
        // Moved out and erased first, because fn may call invoke or stopRoutines, both of which
        // change delayed_.
        auto fn = std::move(delayed_[i].fn);
        delayed_.erase(delayed_.begin() + static_cast<long>(i));
        fn();
    }
}

}  // namespace eng

/*
 * Default per-frame hooks record that they were reached, in a bit on the component and a count
 * shared by all components. Enabling, routines and timers are passed to the current Runtime, with
 * this component as owner. Cloning goes through the class's registered fields.
 */
#include "engine/core/component.h"

#include "engine/core/runtime.h"

namespace eng {
namespace {
uint64_t gIdleMarks = 0;
}  // namespace

void Component::onPhysicsStep() {
    markIdle(kIdlePhysicsStep);
}
void Component::onFrame() {
    markIdle(kIdleFrame);
}
void Component::onLateFrame() {
    markIdle(kIdleLateFrame);
}

// Bits accumulate: physics step (1) plus late frame (4) gives 5. The count rises even when the bit
// was already set.
void Component::markIdle(unsigned char hook) {
    state_.idleHooks |= hook;
    ++gIdleMarks;
}

uint64_t Component::idleMarks() {
    return gIdleMarks;
}

ComponentClass& Component::staticClass() {
    static ComponentClass& c = ComponentClass::define<Component>("Component", nullptr);
    return c;
}

// The flag changes before the runtime hears of it; outside a scene only the flag changes.
void Component::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (object_ && object_->inScene() && Runtime::exists())
        Runtime::current().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy() && !state_.destroyed;
}

void Component::startRoutine(Routine r) {
    Runtime::current().startRoutine(this, std::move(r));
}
void Component::stopRoutines() {
    Runtime::current().stopRoutines(this);
}
void Component::invoke(double seconds, std::function<void()> fn) {
    Runtime::current().invoke(this, seconds, std::move(fn));
}

// The copy has no object and a fresh lifecycle state; unregistered members keep their defaults.
// Null when the class creates no instance.
std::unique_ptr<Component> Component::cloneFields() const {
    auto c = componentClass().create();
    if (!c) return nullptr;
    c->enabled_ = enabled_;
    componentClass().forEachField([&](const FieldInfo& f) { f.copy(*c, *this); });
    return c;
}

}  // namespace eng

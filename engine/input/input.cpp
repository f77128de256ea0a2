/*
 * Collects raw input events as they arrive and turns them into one steady picture per frame.
 * Writers such as touch(), key(), wheel() and setButton() record pending changes between frames;
 * beginFrame() publishes them as touches, presses, releases and wheel movement, then clears what
 * was pending. Axis values and held states skip that step and show at once. Sources are stored
 * separately per axis and button, so one letting go does not cancel another.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine_context.h"
#include "engine/input/input_names.h"

namespace eng {

Input& Input::get() {
    return EngineContext::current().state<Input>();
}

float Input::axis(std::string_view name) const {
    float best = 0;
    // Opposite values do not add up: -0.5 and 0.8 read as 0.8. On equal magnitudes the lowest
    // source number wins, since the map is ordered and the test is strict.
    if (auto it = axes_.find(name); it != axes_.end())
        for (const auto& [source, value] : it->second)
            if (std::fabs(value) > std::fabs(best)) best = value;
    if (name == input_names::kScrollWheel && std::fabs(wheel_) > std::fabs(best)) best = wheel_;
    return best;
}

bool Input::held(std::string_view button) const {
    auto it = buttons_.find(button);
    return it != buttons_.end() && !it->second.heldBy.empty();
}

bool Input::pressed(std::string_view button) const {
    auto it = buttons_.find(button);
    return it != buttons_.end() && it->second.pressed;
}

bool Input::released(std::string_view button) const {
    auto it = buttons_.find(button);
    return it != buttons_.end() && it->second.released;
}

const std::vector<Touch>& Input::touches() const {
    return touches_;
}

const Touch* Input::findTouch(int id) const {
    for (const Touch& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

bool Input::keyPressed(std::string_view keyName) const {
    return keysPressed_.contains(keyName);
}
bool Input::keyHeld(std::string_view keyName) const {
    return keysDown_.contains(keyName);
}

void Input::claim(int touchId, const void* owner) {
    if (owner == nullptr) {
        owners_.erase(touchId);
        return;
    }
    // Ownership ends through a null claim, a new touch with the same id, or the frame after the
    // touch was shown as Ended, so owner() still answers during the Ended frame.
    owners_.try_emplace(touchId, owner);  // the first claimant keeps it
}

const void* Input::owner(int touchId) const {
    auto it = owners_.find(touchId);
    return it == owners_.end() ? nullptr : it->second;
}

void Input::setAxis(std::string_view name, float value, int source) {
    auto it = axes_.find(name);
    if (it == axes_.end()) it = axes_.emplace(std::string(name), std::map<int, float>{}).first;
    // A recording or a device may hand over anything; the game reads an axis as -1..1 and
    // turns it into forces, so nothing wider (nor a NaN) may pass.
    value = std::isnan(value) ? 0.f : std::clamp(value, -1.f, 1.f);
    // Returning to zero is stored but does not count as activity, so an idle device that keeps
    // reporting zero cannot take over lastSource().
    if (value != 0) {
        lastSource_ = source;
        ++sourceActivity_;
    }
    it->second[source] = value;
}

void Input::setButton(std::string_view button, bool isHeld, int source) {
    auto it = buttons_.find(button);
    if (it == buttons_.end()) it = buttons_.emplace(std::string(button), ButtonState{}).first;
    ButtonState& b = it->second;
    bool before = !b.heldBy.empty();
    if (isHeld) {
        b.heldBy.insert(source);
        lastSource_ = source;
        ++sourceActivity_;
    } else {
        b.heldBy.erase(source);
    }
    bool after = !b.heldBy.empty();
    // Edges follow the merged state: a second source pressing a button already held makes no new
    // press, and release comes only when the last holder lets go. A press and release between two
    // frames sets both flags, so pressed() and released() are both true while held() is false.
    if (!before && after) b.wentDown = true;
    if (before && !after) b.wentUp = true;
}

void Input::touch(int id, Touch::Phase phase, Vec2 position) {
    auto it = tracks_.find(id);
    if (phase == Touch::Phase::Began) {
        // A new touch with a live id replaces it (a lost end event); start fresh.
        TouchTrack t;
        t.position = t.lastFramePosition = position;
        t.begun = true;
        tracks_[id] = t;
        owners_.erase(id);
        lastSource_ = InputSource::VirtualControls;
        ++sourceActivity_;
        return;
    }
    if (it == tracks_.end()) return;  // moves or ends of a touch we never saw begin
    it->second.position = position;
    if (phase == Touch::Phase::Ended) it->second.ended = true;
}

void Input::wheel(float delta) {
    // Summed, since several wheel events can arrive between two frames.
    wheelPending_ += delta;
}

void Input::key(std::string_view keyName, bool down) {
    if (down) {
        // Repeated down events for a held key are not new presses, though they still count as
        // activity.
        if (!keysDown_.contains(keyName)) keysWentDown_.emplace(keyName);
        keysDown_.emplace(keyName);
        lastSource_ = InputSource::Keyboard;
        ++sourceActivity_;
    } else if (auto it = keysDown_.find(keyName); it != keysDown_.end()) {
        keysDown_.erase(it);
    }
}

void Input::addFrameListener(const void* key, std::function<void()> fn) {
    // One listener per key: adding again replaces the old one and moves it to the end of the
    // calling order.
    removeFrameListener(key);
    listeners_.emplace_back(key, std::move(fn));
}

void Input::removeFrameListener(const void* key) {
    std::erase_if(listeners_, [key](const auto& l) { return l.first == key; });
}

void Input::beginFrame() {
    // Touches: drop the ones shown as ended last frame, then report each live one once.
    touches_.clear();
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        TouchTrack& t = it->second;
        // An ended touch takes up to three passes: a quick tap shows as Began, then Ended, and is
        // dropped here on the third.
        if (t.endShown) {
            owners_.erase(it->first);
            it = tracks_.erase(it);
            continue;
        }
        Touch out;
        out.id = it->first;
        out.position = t.position;
        out.delta = t.position - t.lastFramePosition;
        if (t.begun) {
            // A tap that began and ended between two frames still shows as Began first.
            out.phase = Touch::Phase::Began;
            out.delta = {};
            t.begun = false;
        } else if (t.ended) {
            out.phase = Touch::Phase::Ended;
            t.endShown = true;
        } else {
            out.phase = out.delta == Vec2{} ? Touch::Phase::Stationary : Touch::Phase::Moved;
        }
        t.lastFramePosition = t.position;
        touches_.push_back(out);
        ++it;
    }

    wheel_ = wheelPending_;
    wheelPending_ = 0;
    keysPressed_ = std::move(keysWentDown_);
    // A moved-from set has unspecified contents, so it is emptied explicitly.
    keysWentDown_.clear();

    // Copy: a listener may add or remove listeners (a control enabling another).
    auto listeners = listeners_;
    // Runs before the edges are taken below, so a setButton() call made here shows in this frame.
    // Listeners added during the loop first run next frame.
    for (auto& [key, fn] : listeners) fn();

    for (auto& [name, b] : buttons_) {
        b.pressed = b.wentDown;
        b.released = b.wentUp;
        b.wentDown = b.wentUp = false;
    }
}

// Also drops frame listeners and touch claims, so controls must register again afterwards.
void Input::reset() {
    *this = Input{};
}

}  // namespace eng

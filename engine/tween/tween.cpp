/*
 * Animates values over time through a state shared by the tween system and the handles given to
 * callers. The factory methods read the start value at once and wrap the change in a function of
 * the eased fraction; advancing the state calls that function with the progress of the current
 * play. Handles can adjust or end the same state later, so settings chained after creation still
 * apply. Object references are looked up again at each write, so a destroyed target is skipped.
 */
#include "engine/tween/tween.h"

#include "engine/tween/tween_system.h"

namespace eng {
namespace {
// Float time steps add up to a hair under the duration; that still ends the play.
constexpr double kEndSlack = 1e-6;
}  // namespace

// The flip for an odd yoyo play comes before easing, so the way back retraces the same curve: a
// quarter into play 1 with InQuad, u is 0.75 and the result 0.5625. A zero duration counts as the
// end.
void TweenState::writeAt(int loop, double t) {
    double u = duration > 0 ? t / duration : 1.0;
    if (u > 1) u = 1;
    if (mode == LoopMode::Yoyo && loop % 2 == 1) u = 1 - u;
    if (apply) apply(applyEase(ease, static_cast<float>(u)));
}

// True is returned just once, by the call that finishes the last play; onComplete is left to the
// caller. With duration 1, loops 2 and dt 1.5, the first pass leaves elapsed at 0.5 and done at 1,
// and half of the second play is written.
bool TweenState::advance(double dt) {
    if (finished) return false;
    elapsed += dt;
    while (elapsed + kEndSlack >= duration) {
        if (loops >= 0 && done + 1 >= loops) {
            // Writes the exact end, however far the time step ran past it.
            writeAt(done, duration);
            ++done;
            finished = true;
            elapsed = duration;
            return true;
        }
        if (duration <= 0) {  // endless and instant: rest on the end of this play
            writeAt(done, duration);
            return false;
        }
        elapsed -= duration;
        // The slack can end a play slightly early, which would leave a tiny negative time.
        if (elapsed < 0) elapsed = 0;
        ++done;
    }
    writeAt(done, elapsed);
    return false;
}

// Nothing is written to the target here; the first change comes when the state is advanced. A
// negative time becomes 0.
Tween Tween::make(SceneObject& target, Component* component, float seconds,
                  std::function<void(float)> apply) {
    auto s = std::make_shared<TweenState>();
    s->target = &target;
    s->component = component;
    s->hasComponent = component != nullptr;
    s->duration = seconds > 0 ? seconds : 0;
    s->apply = std::move(apply);
    TweenSystem::ensure().add(s);
    return Tween(s);
}

Tween Tween::move(SceneObject& o, Vec2 to, float seconds) {
    // The start is fixed at creation, not at the first step, so moving the object in between does
    // not shift it.
    Vec2 from = o.position2();
    Ref<SceneObject> ref(&o);
    return make(o, nullptr, seconds, [ref, from, to](float k) {
        if (SceneObject* p = ref.get()) p->setPosition(lerp(from, to, k));
    });
}

Tween Tween::moveLocal(SceneObject& o, Vec2 to, float seconds) {
    Vec2 from = o.localPosition().xy();
    Ref<SceneObject> ref(&o);
    return make(o, nullptr, seconds, [ref, from, to](float k) {
        if (SceneObject* p = ref.get()) p->setLocalPosition(lerp(from, to, k));
    });
}

// One coordinate of the object's world or local position, the others left as they are.
Tween Tween::moveAxis(SceneObject& o, int axis, bool local, float to, float seconds) {
    // Used for the start value and again at each step, so both read the same space. The fresh read
    // lets another tween drive the other axis at the same time.
    auto get = [local](const SceneObject& p) { return local ? p.localPosition() : p.position(); };
    float from = axis == 0 ? get(o).x : get(o).y;
    Ref<SceneObject> ref(&o);
    return make(o, nullptr, seconds, [ref, axis, local, from, to, get](float k) {
        SceneObject* p = ref.get();
        if (!p) return;
        Vec3 pos = get(*p);
        (axis == 0 ? pos.x : pos.y) = lerp(from, to, k);
        if (local)
            p->setLocalPosition(pos);
        else
            p->setPosition(pos);
    });
}

Tween Tween::moveX(SceneObject& o, float x, float seconds) {
    return moveAxis(o, 0, false, x, seconds);
}
Tween Tween::moveY(SceneObject& o, float y, float seconds) {
    return moveAxis(o, 1, false, y, seconds);
}
Tween Tween::moveLocalX(SceneObject& o, float x, float seconds) {
    return moveAxis(o, 0, true, x, seconds);
}
Tween Tween::moveLocalY(SceneObject& o, float y, float seconds) {
    return moveAxis(o, 1, true, y, seconds);
}

// Interpolates plain degrees without seeking the shorter way round: from 350 to 10 it turns back
// through 340 degrees.
Tween Tween::rotate(SceneObject& o, float degrees, float seconds) {
    float from = o.localRotation();
    Ref<SceneObject> ref(&o);
    return make(o, nullptr, seconds, [ref, from, degrees](float k) {
        if (SceneObject* p = ref.get()) p->setLocalRotation(lerp(from, degrees, k));
    });
}

Tween Tween::scale(SceneObject& o, Vec3 to, float seconds) {
    Vec3 from = o.localScale();
    Ref<SceneObject> ref(&o);
    return make(o, nullptr, seconds, [ref, from, to](float k) {
        if (SceneObject* p = ref.get())
            p->setLocalScale({lerp(from.x, to.x, k), lerp(from.y, to.y, k), lerp(from.z, to.z, k)});
    });
}

// The owner's values are not touched; it is the target by which killAll finds this tween.
Tween Tween::value(SceneObject& owner, float from, float to, float seconds,
                   std::function<void(float)> fn) {
    return make(owner, nullptr, seconds, [from, to, fn = std::move(fn)](float k) {
        if (fn) fn(lerp(from, to, k));
    });
}

Tween& Tween::ease(Ease e) {
    if (s_) s_->ease = e;
    return *this;
}

Tween& Tween::loops(int count, LoopMode mode) {
    if (s_) {
        // A count of 0 means one play; a negative one repeats without end.
        s_->loops = count == 0 ? 1 : count;
        s_->mode = mode;
    }
    return *this;
}

Tween& Tween::realTime(bool real) {
    if (s_) s_->realTime = real;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    if (s_) s_->onComplete = std::move(fn);
    return *this;
}

// Without complete, the value stays where it is and onComplete is not called. A tween no longer
// alive is just marked finished, with no final write or callback.
void Tween::kill(bool complete) {
    if (!s_ || !s_->alive()) {
        if (s_) s_->finished = true;
        return;
    }
    // Set before the callbacks run, so an advance made from within them does nothing.
    s_->finished = true;
    if (!complete) return;
    // The end of the last play: the start value for an even yoyo count.
    int last = s_->loops > 0 ? s_->loops - 1 : s_->done;
    s_->writeAt(last, s_->duration);
    // Calls a copy, so the callback may replace onComplete while it runs.
    if (auto fn = s_->onComplete) fn();
}

bool Tween::isActive() const {
    return s_ && s_->alive();
}
// Time within the current play, not the sum over all plays.
float Tween::elapsed() const {
    return s_ ? static_cast<float>(s_->elapsed) : 0.f;
}
int Tween::completedLoops() const {
    return s_ ? s_->done : 0;
}

// Returns how many tweens it ended, or 0 without a runtime or tween system; it does not create
// one.
int Tween::killAll(const SceneObject& o, bool complete) {
    if (!Runtime::exists()) return 0;
    auto* sys = runtime().system<TweenSystem>();
    if (!sys) return 0;
    int n = 0;
    // A copy: completion callbacks may start new tweens.
    std::vector<std::shared_ptr<TweenState>> list = sys->tweens();
    for (auto& s : list)
        if (s->alive() && s->target.get() == &o) {
            Tween(s).kill(complete);
            ++n;
        }
    return n;
}

int Tween::activeCount() {
    if (!Runtime::exists()) return 0;
    auto* sys = runtime().system<TweenSystem>();
    if (!sys) return 0;
    int n = 0;
    for (auto& s : sys->tweens()) n += s->alive();
    return n;
}

}  // namespace eng

#pragma once
// Tweens: a property of an object changes from its value at the call to a target over a
// duration, eased, optionally looping, then calls back. They are driven by the TweenSystem
// (tween_system.h) in the runtime's afterFrame phase, after the animators.
//
//     Tween::move(*platform, {4, 2}, 1.5f).ease(Ease::InOutQuad).loops(-1, LoopMode::Yoyo);
//     Tween::fade(*sprite, 0, 0.3f).realTime().onComplete([this] { panel->setActive(false); });
//
// Rules:
//   - time: game time by default (stands still at time scale 0); realTime() uses the real
//     clock (capped like game time at Clock::kMaxFrameStep per frame). A tween made before the
//     TweenSystem runs in a frame already advances by that frame's time.
//   - the start value is read when the tween is made; the object is written at every update.
//   - loops(n, mode): n plays (1, the default, plays once; -1 forever). Restart jumps back to
//     the start value for each play; Yoyo plays every second one backward, so an even count
//     ends on the start value. Time left over at the end of a play goes into the next, so a
//     looping tween does not drift.
//   - onComplete runs once, after the last play, with the end value written.
//   - a tween ends with its object: once the object is destroyed (or, for a component tween,
//     the component), the tween is dropped without writing or calling back.
//   - kill() stops it where it is (kill(true): jump to the end value and call back first).
//     Tween::killAll(object) stops every tween of that object (not of its children), e.g.
//     before starting new ones.
// The handle is a cheap shared reference; a tween runs whether or not a handle is kept.

#include <functional>
#include <memory>

#include "engine/core/core.h"
#include "engine/tween/easing.h"

namespace eng {

enum class LoopMode { Restart, Yoyo };
LP_ENUM_NAMES(LoopMode, "Restart", "Yoyo");

struct TweenState;

class Tween {
  public:
    Tween() = default;

    // ---- transform (world position unless it says local; rotation is the local angle)
    static Tween move(SceneObject& o, Vec2 to, float seconds);
    static Tween moveLocal(SceneObject& o, Vec2 to, float seconds);
    static Tween moveX(SceneObject& o, float x, float seconds);
    static Tween moveY(SceneObject& o, float y, float seconds);
    static Tween moveLocalX(SceneObject& o, float x, float seconds);
    static Tween moveLocalY(SceneObject& o, float y, float seconds);
    static Tween rotate(SceneObject& o, float degrees, float seconds);
    static Tween scale(SceneObject& o, Vec3 to, float seconds);
    static Tween scale(SceneObject& o, float uniform, float seconds) {
        return scale(o, Vec3(uniform, uniform, 1), seconds);
    }

    // ---- colour of any component with a `color` field (Sprite, UiImage, UiText, LineDrawer...)
    template <class C>
    static Tween color(C& c, Color to, float seconds) {
        Ref<C> ref(&c);
        Color from = c.color;
        return make(c.object(), &c, seconds, [ref, from, to](float k) {
            if (C* p = ref.get())
                p->color = {lerp(from.r, to.r, k), lerp(from.g, to.g, k), lerp(from.b, to.b, k),
                            lerp(from.a, to.a, k)};
        });
    }
    template <class C>
    static Tween fade(C& c, float alpha, float seconds) {
        Color to = c.color;
        to.a = alpha;
        return color(c, to, seconds);
    }

    // ---- anything: fn(value) at every update, value from `from` to `to`. Ends with `owner`.
    static Tween value(SceneObject& owner, float from, float to, float seconds,
                       std::function<void(float)> fn);

    // ---- options (chainable; before or while it runs)
    Tween& ease(Ease e);
    Tween& loops(int count, LoopMode mode = LoopMode::Restart);
    Tween& realTime(bool real = true);
    Tween& onComplete(std::function<void()> fn);

    // ---- control
    void kill(bool complete = false);
    bool isActive() const;  // made, not killed, not finished, object still there
    float elapsed() const;  // seconds into the current play
    int completedLoops() const;

    static int killAll(const SceneObject& o, bool complete = false);
    static int activeCount();  // running tweens of the current runtime

    // A tween writing through `apply(eased fraction)`; `component` (optional) also ends it.
    static Tween make(SceneObject& target, Component* component, float seconds,
                      std::function<void(float)> apply);

  private:
    static Tween moveAxis(SceneObject& o, int axis, bool local, float to, float seconds);
    explicit Tween(std::shared_ptr<TweenState> s) : s_(std::move(s)) {}
    std::shared_ptr<TweenState> s_;
};

}  // namespace eng

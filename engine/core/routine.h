#pragma once
// Deferred routines: a component's member function that waits, written top to bottom.
//
//     eng::Routine GUIInGame::reveal() {
//         co_await eng::waitRealSeconds(1);
//         ...
//     }
//     startRoutine(reveal());
//
// A routine runs at once up to its first wait. Waiting routines resume on the main thread right
// after the components' onFrame (see runtime.h for the frame order). They stop when their owner
// is destroyed or its object deactivated, or when stopped by hand.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace eng {

enum class WaitKind { None, GameTime, RealTime, NextFrame };

class Routine {
  public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;
        uint64_t afterFrame = 0;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

  private:
    Handle h_;
};

struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits the given seconds of game time (stops while the time scale is 0).
inline WaitAwaiter waitSeconds(double s) {
    return {WaitKind::GameTime, s};
}
// Waits the given seconds of real time (runs while paused).
inline WaitAwaiter waitRealSeconds(double s) {
    return {WaitKind::RealTime, s};
}
// Waits until the next frame's resume point.
inline WaitAwaiter nextFrame() {
    return {WaitKind::NextFrame, 0};
}

}  // namespace eng

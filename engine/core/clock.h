#pragma once
// Game and real time. Game time is scaled by timeScale (0 stops every game-time timer, physics
// and animation); real time always runs. Inside a physics step dt() is the fixed step.

#include <algorithm>
#include <cstdint>

namespace eng {

class Clock {
  public:
    static constexpr float kFixedStep = 0.02f;
    // Longest game time one frame may advance; a longer hitch is dropped, not caught up.
    static constexpr float kMaxFrameStep = 1.f / 3.f;

    float dt() const { return inPhysics_ ? kFixedStep * (timeScale_ > 0 ? 1.f : 0.f) : dt_; }
    float frameDt() const { return dt_; }
    float unscaledDt() const { return realDt_; }
    double time() const { return time_; }
    double realTime() const { return realTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = std::max(0.f, s); }
    uint64_t frame() const { return frame_; }
    float fixedStep() const { return kFixedStep; }
    bool inPhysicsStep() const { return inPhysics_; }
    // Fraction of a physics step that game time has run past the last step (for smooth drawing).
    float physicsAlpha() const { return alpha_; }

    // Driven by the runtime.
    void beginFrame(float realDt) {
        realDt_ = realDt;
        realTime_ += realDt;
        dt_ = std::min(realDt, kMaxFrameStep) * timeScale_;
        time_ += dt_;
    }
    void endFrame() { ++frame_; }
    void setInPhysics(bool v) { inPhysics_ = v; }
    void setPhysicsAlpha(float a) { alpha_ = a; }
    void reset() { *this = Clock(); }

  private:
    float dt_ = 0, realDt_ = 0, timeScale_ = 1, alpha_ = 0;
    double time_ = 0, realTime_ = 0;
    uint64_t frame_ = 0;
    bool inPhysics_ = false;
};

}  // namespace eng

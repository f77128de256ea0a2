#pragma once
// How long the game's frames take, split into the main thread's own work (the world's frame
// and building the draw list) and the renderer's present (with a window, mostly the graphics
// driver). With F3 on, a line in the top-left corner shows the last second's averages, the
// draw calls and the overdraw (screens of pixels filled); at exit the whole run's averages go to
// the log as one "Frame:" line, which tools/measure-frame.sh reads.

#include <string>

#include "engine/core/runtime.h"

namespace game {

class FrameMeter {
  public:
    // Adds the overlay line to the runtime's render system.
    explicit FrameMeter(eng::Runtime& rt);
    ~FrameMeter();
    FrameMeter(const FrameMeter&) = delete;
    FrameMeter& operator=(const FrameMeter&) = delete;

    // After each Runtime::frame, with the seconds it took.
    void frameDone(double frameSeconds);
    // "Frame: N frames, own X ms, renderer Y ms, Z draw calls, I items, overdraw F a frame" for
    // the whole run (overdraw: screens of pixels filled).
    std::string summary() const;
    // The overlay's text for the last full second.
    const std::string& overlayText() const { return overlay_; }

  private:
    struct Sums {
        long frames = 0;
        double own = 0, present = 0, drawCalls = 0, items = 0, overdraw = 0;
    };
    eng::Runtime& rt_;
    int provider_ = 0;
    Sums run_, second_;
    std::string overlay_;
};

}  // namespace game

#pragma once
// Where a frame's draw list goes: a window, an offscreen image, or nowhere (headless).

#include <cstddef>

#include "engine/render/camera_view.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_order.h"

namespace eng {

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    // Clears to the view's background, draws the list through the view, shows the result.
    virtual void present(const DrawList& list, const CameraView& view) = 0;
    virtual const char* name() const = 0;
    // What the last present drew (draw calls, items, how many without blending, culled).
    const DrawStats& lastStats() const { return stats_; }

  protected:
    DrawStats stats_;
};

// Draws nothing; remembers how much it was given (the headless simulator and tests). It
// orders the list as a window would, so its draw calls are the window's, except that without
// pixels it cannot tell opaque pictures (a window may count a few calls more).
class NullRenderBackend : public RenderBackend {
  public:
    void present(const DrawList& list, const CameraView& view) override {
        ++frames_;
        lastItems_ = list.items().size();
        lastLines_ = list.lines().size();
        stats_ = orderForDrawing(list, view, steps_);
    }
    const char* name() const override { return "null"; }
    int frames() const { return frames_; }
    size_t lastItems() const { return lastItems_; }
    size_t lastLines() const { return lastLines_; }

  private:
    int frames_ = 0;
    size_t lastItems_ = 0, lastLines_ = 0;
    std::vector<DrawStep> steps_;
};

}  // namespace eng

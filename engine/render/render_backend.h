#pragma once
// Where a frame's draw list goes: a window, an offscreen image, or nowhere (headless).

#include <cstddef>

#include "engine/render/camera_view.h"
#include "engine/render/draw_list.h"

namespace eng {

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    // Clears to the view's background, draws the list through the view, shows the result.
    virtual void present(const DrawList& list, const CameraView& view) = 0;
    virtual const char* name() const = 0;
};

// Draws nothing; remembers how much it was given (the headless simulator and tests).
class NullRenderBackend : public RenderBackend {
  public:
    void present(const DrawList& list, const CameraView&) override {
        ++frames_;
        lastItems_ = list.items().size();
        lastLines_ = list.lines().size();
    }
    const char* name() const override { return "null"; }
    int frames() const { return frames_; }
    size_t lastItems() const { return lastItems_; }
    size_t lastLines() const { return lastLines_; }

  private:
    int frames_ = 0;
    size_t lastItems_ = 0, lastLines_ = 0;
};

}  // namespace eng

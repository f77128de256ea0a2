#pragma once
// The render system (afterLateFrame, after everything else that moved things this frame):
//   1. sprites: each active sprite's bounds are tested against every active camera's view;
//      the result is the sprite's isVisible() and visible sprites go into the draw list
//   2. drawables (lines, particles, interface widgets, overlays) add their items
//   3. providers (code that is not a component: the physics debug view) add theirs
//   4. the list goes to the back end through the main camera's view
// The same steps run headless (null back end), so visibility is the same with or without a
// window.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/camera_view.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_backend.h"

namespace eng {

class RenderSystem : public System {
  public:
    static constexpr int kOrder = 1000;  // after other afterLateFrame systems

    RenderSystem();
    int order() const override { return kOrder; }
    void afterLateFrame() override;
    // The art of the scene going is dropped; the next scene decodes what it draws.
    void sceneUnloading() override;

    // The current runtime's render system, added to it when missing.
    static RenderSystem& ensure();

    void setBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *backend_; }
    const RenderBackend& backend() const { return *backend_; }

    // Steps 1-3 without presenting (screenshots, tests).
    void gather();
    const DrawList& drawList() const { return list_; }
    // The main camera's view at the last gather (a default view without a camera).
    const CameraView& view() const { return view_; }
    // Time the last frame spent in the back end's present (with a window, mostly the driver).
    double lastPresentSeconds() const { return presentSeconds_; }

    // Code that is not a component adds items here every frame; returns an id for removal.
    int addProvider(std::function<void(DrawList&)> provider);
    void removeProvider(int id);

    // Where an object is drawn relative to its transform, e.g. smoothing physics bodies between
    // steps with the clock's physicsAlpha. Unset: drawn where the transform is.
    std::function<Vec2(const SceneObject&)> drawOffset;

  private:
    std::unique_ptr<RenderBackend> backend_;
    DrawList list_;
    CameraView view_;
    std::vector<std::pair<int, std::function<void(DrawList&)>>> providers_;
    int nextProvider_ = 1;
    double presentSeconds_ = 0;
};

}  // namespace eng

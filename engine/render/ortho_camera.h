#pragma once
// An orthographic camera on an object: it looks at the object's position, showing `size`
// world units above and below the centre and as much sideways as the screen's aspect allows
// (so 21:9 shows more level than 16:9, and 4:3 less, at the same height).

#include <vector>

#include "engine/core/core.h"
#include "engine/render/camera_view.h"

namespace eng {

class OrthoCamera : public Component {
    LP_COMPONENT(OrthoCamera, Component)
  public:
    static constexpr float kDefaultSize = 5.f;

    LP_FIELD(float, size, = kDefaultSize);  // half the view height, world units
    LP_FIELD(Color, backgroundColor, = Color::black());
    LP_FIELD(int, depth, = 0);  // the active camera with the highest depth draws the screen
    // Added to the object's position for what the camera shows (shake effects), never to the
    // object itself, so followers and bounds keep working on the logical position.
    Vec2 viewOffset;

    OrthoCamera();
    ~OrthoCamera() override;

    bool isActive() const;
    CameraView view() const;  // for the current screen size
    Vec2 worldToScreen(Vec2 world) const { return view().worldToScreen(world); }
    Vec2 worldToScreen(Vec3 world) const { return worldToScreen(world.xy()); }
    Vec2 screenToWorld(Vec2 screen) const { return view().screenToWorld(screen); }
    float aspect() const { return view().aspect(); }

    // The camera that draws: active, highest depth, first created on a tie.
    static OrthoCamera* main();
    static std::vector<OrthoCamera*> active();

  private:
    static std::vector<OrthoCamera*>& all();
};

}  // namespace eng

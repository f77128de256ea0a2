#pragma once
// The level map's camera: one finger (or the mouse) drags the map, two fingers pinch and the
// wheel zooms, and the view stays inside a box laid out on the camera's object. It starts over
// the world of the newest unlocked level. Level buttons read `isMove` so that releasing a drag
// over a button does not start that level.
//
// Worlds lie side by side, kWorldSpacing units apart along x, four levels each.

#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/render/ortho_camera.h"

class CameraPanAndZoom : public eng::Component {
    LP_COMPONENT(CameraPanAndZoom, eng::Component)
  public:
    static constexpr float kWorldSpacing = 16.f;
    static constexpr int kLevelsPerWorld = 4;
    static constexpr float kDragThreshold = 0.6f;  // units the camera must travel to be a drag
    static constexpr float kPinchFactor = 0.01f;   // size change per pixel of finger spread
    static constexpr float kBackSeconds = 1.f;     // CurrentLevelPosition's glide

    static inline eng::Ref<CameraPanAndZoom> instance;

    LP_FIELD(float, zoomOutMin, = 1);
    LP_FIELD(float, zoomOutMax, = 8);
    LP_FIELD(eng::Vec3, m_CurrentPosittion);
    LP_FIELD(eng::Ref<eng::BoxCollision>, m_BoxLimitCamera);
    LP_FIELD(bool, isMove, = false);

    void onStart() override;
    void onFrame() override;

    // Glides back over the newest unlocked world (a button of the map's content).
    void CurrentLevelPosition();
    // Orthographic size = clamp(size - increment, zoomOutMin, zoomOutMax).
    void zoom(float increment);

    eng::Vec2 minBound() const { return {boundsMin.x, boundsMin.y}; }
    eng::Vec2 maxBound() const { return {boundsMax.x, boundsMax.y}; }

  private:
    void followFocus(const eng::OrthoCamera& camera);

    eng::Vec3 touchStart;
    eng::Vec3 boundsMin, boundsMax;
    eng::Vec3 m_BeginCam;
};

#pragma once
// Keeps an interface object over a point of the world: each frame, after the cameras have
// moved, its pivot is put where the main camera shows `worldPosition`, and with a
// `referenceCameraSize` it grows and shrinks as the camera zooms (at that camera size it has
// its own scale). The level map's buttons use it: they stay on their islands while the map is
// dragged and pinched, and stay ordinary buttons (touches, texts, focus).
//
// The object is placed from the top-left corner of its canvas, so it belongs directly under a
// canvas or under a full-screen group.

#include "engine/core/core.h"

namespace eng {

class UiWorldAnchor : public Component {
    LP_COMPONENT(UiWorldAnchor, Component)
  public:
    LP_FIELD(Vec2, worldPosition);
    LP_FIELD(float, referenceCameraSize, = 0);  // 0: the object keeps its scale

    void onStart() override { place(); }
    void onLateFrame() override { place(); }
    // Puts the object where the main camera shows its world point now.
    void place();
};

}  // namespace eng

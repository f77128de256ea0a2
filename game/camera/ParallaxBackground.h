#pragma once
// A background layer that copies a fraction of the main camera's movement, so layers at
// different depths scroll at different speeds, and that can wrap around the camera so a
// repeating picture never runs out. It runs after every frame's movement (onLateFrame, after
// the level camera, which the play scene creates before the level).
//
// A wrapping layer needs the size of one repeat of its picture (`textureUnitSizeX/Y`, world
// units, set in the content); without a positive size it does not wrap.

#include "engine/core/core.h"

class ParallaxBackground : public eng::Component {
    LP_COMPONENT(ParallaxBackground, eng::Component)
  public:
    LP_FIELD(eng::Vec2, parallaxEffectMultiplier, = eng::Vec2(0.5f, 0.5f));
    LP_FIELD(bool, infiniteHorizontal, = false);
    LP_FIELD(bool, infiniteVertical, = false);
    LP_FIELD(float, textureUnitSizeX, = 0);
    LP_FIELD(float, textureUnitSizeY, = 0);

    void onStart() override;
    void onLateFrame() override;

  private:
    eng::Ref<eng::SceneObject> cameraTransform;
    eng::Vec3 lastCameraPosition;
};

#pragma once
// What the level asks of its camera: to jump onto the hero at once (doors move the hero while
// the screen is black; the camera must be there when it clears). The level camera implements
// it; the level finds it among the scene's components. Without one nothing moves the camera.

#include "engine/core/core.h"

class LevelCamera {
  public:
    virtual ~LevelCamera() = default;

    virtual void SetRCorrectPosWithPlayer() = 0;

    // The running level's camera: the first active component that implements this, or null.
    static LevelCamera* find();
};

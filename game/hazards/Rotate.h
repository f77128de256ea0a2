#pragma once
// Turns its object at a steady rate: rotateDirection x speed degrees a second about its own
// axes (a 2D game turns about z only; x and y are kept for the content).

#include "engine/core/core.h"

class Rotate : public eng::Component {
    LP_COMPONENT(Rotate, eng::Component)
  public:
    LP_FIELD(float, speed, = 5);
    LP_FIELD(eng::Vec3, rotateDirection);

    void onFrame() override;
};

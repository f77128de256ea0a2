#pragma once
// Stretches the sprite on its object to cover exactly the main camera's view when it starts:
// backdrops of menus fill any screen shape. Without a sprite nothing happens.

#include "engine/core/core.h"

class SpriteFixedScreen : public eng::Component {
    LP_COMPONENT(SpriteFixedScreen, eng::Component)
  public:
    void onStart() override;
};

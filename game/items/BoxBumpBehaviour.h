#pragma once
// The bump a box shows while its animator's "ISSHAKE" is on: the picture rises and settles
// back, the box's collider staying where it is. Sits on the box graph's shake state.

#include "engine/animator/state_behaviour.h"
#include "engine/core/core.h"

class BoxBumpBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(BoxBumpBehaviour)
  public:
    LP_STATE_FIELD(float, height, = 0.25f);  // world units at the top of the bump
    LP_STATE_FIELD(float, seconds, = 0.1f);  // up and back down

    void onStateEnter(eng::SpriteAnimator& animator) override;
    void onStateUpdate(eng::SpriteAnimator& animator) override;
    void onStateExit(eng::SpriteAnimator& animator) override;

  private:
    eng::Ref<eng::SceneObject> picture;
    eng::Vec3 rest;
};

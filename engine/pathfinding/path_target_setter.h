#pragma once
// Gives the PathFollower on its object the position of a target object, every frame, just
// before the follower moves. Without a target (or once it is gone) the follower keeps the
// last destination it was given.
//
//   target   the object to go to (a Tiled object reference; code sets it too)

#include "engine/core/core.h"

namespace eng {

class PathTargetSetter : public Component {
    LP_COMPONENT(PathTargetSetter, Component)
  public:
    LP_FIELD(Ref<SceneObject>, target);

    // PathSystem's, before the follower's step.
    void apply();
};

}  // namespace eng

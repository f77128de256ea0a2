#pragma once
// Fades a whole subtree: every image and text under this object has its alpha multiplied by
// `alpha` (nested groups multiply). Panels fade in with a tween on it.

#include "engine/core/component.h"

namespace eng {

class UiGroup : public Component {
    LP_COMPONENT(UiGroup, Component)
  public:
    LP_FIELD(float, alpha, = 1);
};

}  // namespace eng

#pragma once
// Fades a whole subtree: every image and text under this object has its alpha multiplied by
// `alpha` (nested groups multiply). Panels fade in with a tween on it.
//
// A `modal` group is a dialog: while it is shown, taps and the keyboard focus reach only the
// controls under it (the topmost modal group, when dialogs stack).

#include "engine/core/component.h"

namespace eng {

class UiGroup : public Component {
    LP_COMPONENT(UiGroup, Component)
  public:
    LP_FIELD(float, alpha, = 1);
    LP_FIELD(bool, modal, = false);
};

}  // namespace eng

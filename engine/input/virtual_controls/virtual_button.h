#pragma once
// An on-screen button read by name through Input ("Jump", "Fire1"): held while its touch lasts,
// pressed in the frame the touch began, released in the frame it ended. Sliding the thumb off
// the button keeps it held, so a jump is never lost to a shaky thumb. While held, the object is
// drawn at `pressedScale`.

#include <string>

#include "engine/input/input_names.h"
#include "engine/input/virtual_controls/virtual_control.h"

namespace eng {

class VirtualButton : public VirtualControl {
    LP_COMPONENT(VirtualButton, VirtualControl)
  public:
    LP_FIELD(std::string, buttonName, = input_names::kJump);
    LP_FIELD(float, pressedScale, = 0.9f);

    bool held() const { return heldTouch().has_value(); }

  protected:
    void touchBegan(const Touch& t) override;
    void touchMoved(const Touch&) override {}
    void touchEnded() override;

  private:
    Vec3 restScale_{1, 1, 1};
};

}  // namespace eng

#pragma once
// The on-screen stick. The thumb's offset from the centre of the control's rect, over
// `radius` reference pixels, is the tilt: the axis `horizontalAxis` gets the raw tilt -1..1
// (right positive) and `verticalAxis`, when named, the same upward. A tilt inside `deadZone`
// reads 0, so a resting thumb does not creep; outside it the value is the tilt itself, so a
// small tilt gives a slow walk. The `knob` object follows the thumb, kept within the radius.

#include <string>

#include "engine/input/input_names.h"
#include "engine/input/virtual_controls/virtual_control.h"

namespace eng {

class VirtualJoystick : public VirtualControl {
    LP_COMPONENT(VirtualJoystick, VirtualControl)
  public:
    LP_FIELD(std::string, horizontalAxis, = input_names::kHorizontal);
    LP_FIELD(std::string, verticalAxis);
    LP_FIELD(float, radius, = 0);  // reference pixels for full tilt; 0: half the rect's width
    LP_FIELD(float, deadZone, = 0.15f);
    LP_FIELD(Ref<SceneObject>, knob);

    // The axis values for a thumb offset (reference pixels, y down) from the centre.
    static Vec2 tilt(Vec2 offset, float radius, float deadZone);
    // The values written now (0, 0 when no thumb is on the stick).
    Vec2 value() const { return value_; }

  protected:
    void touchBegan(const Touch& t) override { touchMoved(t); }
    void touchMoved(const Touch& t) override;
    void touchEnded() override;

  private:
    void write(Vec2 v);
    float reach() const;
    Vec2 value_;
};

}  // namespace eng

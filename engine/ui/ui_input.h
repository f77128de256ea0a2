#pragma once
// Touches to interface controls. Runs inside Input::beginFrame (as a frame listener), before
// the runtime's frame, so a touch that starts on a control is claimed before game code or
// other on-screen controls read it, and clicks happen at the start of the frame, paused or
// not. The first canvas created adds it to the runtime.
//
// Each frame: every touch that began this frame and that nobody owns goes to the topmost
// control or touch-blocking image under it (canvases by sorting order, then hierarchy order);
// a usable control there claims it and is pressed. Held controls follow their touch: pressed
// while it is inside, activated when it ends inside, released when it ends outside, vanishes,
// or the control stops being usable.
//
// Then the keyboard and gamepad focus (ui_focus.h) moves and presses.

#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/tracked.h"
#include "engine/ui/ui_pressable.h"
#include "engine/ui/ui_rect.h"

namespace eng {

// The controls the focus may reach now, with their screen rects: usable, focusable, and
// the topmost control at their own centre (what a panel covers is out of reach).
struct FocusTargets {
    std::vector<UiPressable*> controls;
    std::vector<ScreenRect> rects;
};
FocusTargets focusTargets();

class UiInput : public System {
  public:
    UiInput();
    ~UiInput() override;

    // The runtime's interface input, added when missing.
    static UiInput& ensure();
    // One pass over this frame's touches (the frame listener calls it).
    void dispatch();

    // The control the arrows have reached, if any.
    UiPressable* focused() const { return focused_.get(); }

  private:
    void moveFocus(const FocusTargets& reach);

    std::vector<Ref<UiPressable>> held_;
    Ref<UiPressable> focused_;
};

}  // namespace eng

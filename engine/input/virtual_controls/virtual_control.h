#pragma once
// What the on-screen joystick and buttons share. A control is an interface object (a UiRect
// under a UiCanvas, drawn by its UiImages) whose touch area is its rect grown by `hitMargin`
// reference pixels on every side, so a thumb that lands a little off the drawn button still
// counts.
//
// Touches: a touch that begins in a control's area, and that no interface button took, belongs
// to that control until it ends, wherever it moves. Each control holds one touch, so the
// joystick and a button work at once with two thumbs; a second touch on a held control passes
// to whatever control is beneath it.
//
// Look: the controls are drawn at `opacity` (a UiGroup on the object, added when missing). All
// of them hide when a key or a pad is used and come back on the next touch; a hidden control
// still takes the touch that brings it back.
//
// Everything runs inside Input::beginFrame, after the interface buttons had their pick and
// before button edges are taken, so a control's press is seen in the same frame, paused or not.

#include <optional>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/ui_rect.h"

namespace eng {

class VirtualControl : public Component {
    LP_COMPONENT(VirtualControl, Component)
  public:
    LP_FIELD(float, hitMargin, = 40);  // reference pixels around the drawn rect
    LP_FIELD(float, opacity, = 0.5f);

    // The touch area on screen now; nothing when the object is under no canvas.
    std::optional<ScreenRect> hitRect() const;
    std::optional<int> heldTouch() const { return touch_; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // Driven by the controls system.
    void begin(const Touch& t);
    void follow(const Touch& t) { touchMoved(t); }
    void end();

  protected:
    virtual void touchBegan(const Touch& t) = 0;
    virtual void touchMoved(const Touch& t) = 0;
    virtual void touchEnded() = 0;

  private:
    std::optional<int> touch_;
};

// The runtime's on-screen controls: touch routing and the shared hide/show state.
class VirtualControls : public System {
  public:
    VirtualControls();
    ~VirtualControls() override;
    static VirtualControls& ensure();

    void add(VirtualControl* c);
    void remove(VirtualControl* c);
    bool visible() const { return visible_; }
    // One pass over this frame's touches (the input frame listener calls it).
    void dispatch();

  private:
    void applyLook();
    std::vector<Ref<VirtualControl>> controls_;
    bool visible_ = true;
    uint64_t seenActivity_ = 0;
};

}  // namespace eng

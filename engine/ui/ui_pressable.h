#pragma once
// What buttons and toggles share: a hit area (the object's interface rect), an interactable
// flag, the pressed and disabled looks, and the press that a touch makes.
//
// A touch (or the mouse, touch id -1) that starts on the topmost control under it belongs to
// that control: the control claims it in Input, and other touches cannot take the control
// while it is held. The control looks pressed while its touch stays inside, and activates when
// the touch ends inside. Dragging off and releasing does nothing. A non-interactable control
// still covers what is beneath it, but never presses.

#include <optional>
#include <string>

#include "engine/core/component.h"

namespace eng {

class UiPressable : public Component {
    LP_COMPONENT(UiPressable, Component)
  public:
    LP_FIELD(bool, interactable, = true);
    LP_FIELD(Color, pressedColor, = Color{0.78f, 0.78f, 0.78f, 1.f});
    LP_FIELD(std::string, pressedFrame);  // atlas frame while pressed (empty: same frame)
    LP_FIELD(Color, disabledColor, = Color{0.78f, 0.78f, 0.78f, 0.5f});
    // Reached with the arrows / d-pad and pressed with Enter / A (ui_focus.h); controls that
    // only matter during play (the pause button) say false, so steering the hero moves no focus.
    LP_FIELD(bool, focusable, = true);
    LP_FIELD(Color, focusedColor, = Color{1.f, 0.9f, 0.45f, 1.f});

    // Active in the scene, enabled and interactable: a tap would reach it.
    bool usable() const;
    // Held by a touch that is inside the control now.
    bool isPressed() const { return pressTouch_.has_value() && pointerInside_; }
    // Holds the keyboard / gamepad focus (set by the interface input).
    bool isFocused() const { return focused_; }
    void setFocused(bool on) { focused_ = on; }
    std::optional<int> pressTouch() const { return pressTouch_; }

    // Does what a tap does (a click, a flip); false when not usable.
    bool click();

    // Tints and swaps the frame of the control's own image while pressed. A control that is
    // not interactable is tinted with disabledColor by the layout, everything on it included.
    virtual void applyLook(Color& tint, std::string& frame) const;

    // Driven by the interface input (ui_input.h).
    void beginPress(int touchId);
    void trackPress(bool inside) { pointerInside_ = inside; }
    void endPress();
    void onDisable() override {
        endPress();
        focused_ = false;
    }

  protected:
    virtual void activate() = 0;

  private:
    std::optional<int> pressTouch_;
    bool pointerInside_ = false;
    bool focused_ = false;
};

// Component-wise product: a tint applied over a colour.
inline Color tinted(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace eng

#pragma once
// An on/off switch: a tap flips `isOn`, shows the on or off look, and runs the handler named in
// `onValueChanged` with the new value, then the C++ listeners. The `checkmark` object, when
// set, is shown only while on.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/tracked.h"
#include "engine/ui/ui_pressable.h"

namespace eng {

class UiToggle : public UiPressable {
    LP_COMPONENT(UiToggle, UiPressable)
  public:
    LP_FIELD(bool, isOn, = false);
    LP_FIELD(std::string, onValueChanged);
    LP_FIELD(std::string, frameOn);   // the image's frame while on (empty: unchanged)
    LP_FIELD(std::string, frameOff);  // ... while off
    LP_FIELD(Color, colorOn, = Color::white());
    LP_FIELD(Color, colorOff, = Color::white());
    LP_FIELD(Ref<SceneObject>, checkmark);

    // Sets the value; the handlers run only when it changes and `notify` is set.
    void setOn(bool on, bool notify = true);
    void addValueListener(std::function<void(bool)> fn) { listeners_.push_back(std::move(fn)); }

    void applyLook(Color& tint, std::string& frame) const override;
    void onStart() override { showCheckmark(); }

  protected:
    void activate() override { setOn(!isOn); }

  private:
    void showCheckmark();
    std::vector<std::function<void(bool)>> listeners_;
};

}  // namespace eng

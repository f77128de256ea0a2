#pragma once
// A button: a tap that ends on it runs the handler named in `onClick` (see ui_actions.h), then
// every C++ listener, in the order they were added.

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ui_pressable.h"

namespace eng {

class UiButton : public UiPressable {
    LP_COMPONENT(UiButton, UiPressable)
  public:
    LP_FIELD(std::string, onClick);

    void addClickListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void clearClickListeners() { listeners_.clear(); }

  protected:
    void activate() override;

  private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace eng

#pragma once
// One level's button on the level map: its label ("2-3"), locked above the highest unlocked
// level (blank and inert), the newest unlocked level marked. A press that ends a drag of the
// map does not start the level.

#include <string>

#include "engine/core/core.h"
#include "engine/ui/ui_text.h"

class ButtonMap : public eng::Component {
    LP_COMPONENT(ButtonMap, eng::Component)
  public:
    LP_FIELD(int, Index, = 1);
    LP_FIELD(eng::Ref<eng::UiText>, m_text);
    LP_FIELD(eng::Ref<eng::SceneObject>, m_newImage);
    LP_FIELD(eng::Ref<eng::SceneObject>, m_lockImage);  // shown on a locked level

    // "w-n": world (level - 1) / 4 + 1, level in world (level - 1) % 4 + 1.
    static std::string GetTextLevel(int level);

    void onStart() override;
    void ClickButton();

    bool unlocked() const { return unlocked_; }

  private:
    bool unlocked_ = false;
};

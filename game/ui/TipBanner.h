#pragma once
// The strip on the play panel that shows a tip sign's text while the hero stands by the sign.
// One per interface; signs reach it through `instance`. It shows one tip at a time: the sign
// the hero reached last wins, and only that sign's leaving hides it, so two signs side by side
// never blank each other.

#include <string>

#include "engine/core/core.h"
#include "engine/ui/ui_text.h"

class TipBanner : public eng::Component {
    LP_COMPONENT(TipBanner, eng::Component)
  public:
    static inline eng::Ref<TipBanner> instance;

    LP_FIELD(eng::Ref<eng::SceneObject>, m_Box);  // shown while a tip is up
    LP_FIELD(eng::Ref<eng::UiText>, m_Text);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    // Shows `text` for `owner` (any object: the sign), replacing whatever tip was up.
    void show(const eng::SceneObject* owner, const std::string& text);
    // Hides the tip if `owner` is the one showing it.
    void hide(const eng::SceneObject* owner);

    bool showing() const { return owner_ != nullptr; }
    const std::string& shownText() const;

  private:
    const eng::SceneObject* owner_ = nullptr;
};

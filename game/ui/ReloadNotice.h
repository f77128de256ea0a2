#pragma once
// Live reload's word on screen, for the designer with Tiled beside the game: what the last save
// reloaded, or why it was not loaded, for kShowSeconds of real time (paused or not). A reload
// rebuilds the scene, so the new scene's strip shows the notice for the rest of its time.
// Nothing ever shows where live reload is off (installed games).

#include <string>

#include "engine/core/core.h"
#include "engine/ui/ui_text.h"

class ReloadNotice : public eng::Component {
    LP_COMPONENT(ReloadNotice, eng::Component)
  public:
    static constexpr double kShowSeconds = 4;
    // The strip does not wrap: longer notices end in "..." (the log has the whole line).
    static constexpr size_t kMaxChars = 90;

    LP_FIELD(eng::Ref<eng::SceneObject>, m_Banner);  // shown while a notice is up
    LP_FIELD(eng::Ref<eng::UiText>, m_Text);

    void onStart() override;
    void onFrame() override;

    // `text` cut to kMaxChars.
    static std::string clipped(const std::string& text);

  private:
    void setShown(bool shown);

    double shownAt_ = -1;
    bool shown_ = false;
};

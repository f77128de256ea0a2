#pragma once
// The timed message panel any screen can show: a text for a number of seconds. A second
// message within the first one's time replaces it and stays for its own full time.

#include <string>

#include "engine/core/core.h"
#include "engine/ui/ui_text.h"

class DiaLog : public eng::Component {
    LP_COMPONENT(DiaLog, eng::Component)
  public:
    static inline eng::Ref<DiaLog> instance;

    LP_FIELD(eng::Ref<eng::SceneObject>, m_Panel);
    LP_FIELD(eng::Ref<eng::UiText>, m_Text);
    LP_FIELD(std::string, m_textDoNotEnoughCoin, = "DO NOT ENOUGHT COIN TO BUY THIS ITEM");

    void onCreate() override;
    // Shows `str` for `time` seconds; with isActive false hides the panel at once.
    void SetAcTiveDiaLog(bool isActive, const std::string& str, float time);

    bool showing() const;

  private:
    eng::Routine hideAfter(float seconds, int generation);
    int generation_ = 0;  // a newer message cancels the pending hide of an older one
};

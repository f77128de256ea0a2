#pragma once
// The settings panel, opened from the main menu and from the pause panel: music, sound,
// fullscreen, the touch controls' size, opacity and side, and the keys. Every change is kept
// (GameSettings) and takes effect at once. Back closes it, and only it: the panel below (the
// pause panel, the main menu) sees no Back in that frame.
//
// The component sits on an always-active holder; `m_Panel`, under it, is what opens.

#include "engine/core/core.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_toggle.h"

class SettingsPanel : public eng::Component {
    LP_COMPONENT(SettingsPanel, eng::Component)
  public:
    static inline eng::Ref<SettingsPanel> instance;

    LP_FIELD(eng::Ref<eng::SceneObject>, m_Panel);
    LP_FIELD(eng::Ref<eng::UiToggle>, m_ToggleFullscreen);
    LP_FIELD(eng::Ref<eng::UiToggle>, m_ToggleLeftHanded);
    LP_FIELD(eng::Ref<eng::UiText>, m_TextTouchSize);
    LP_FIELD(eng::Ref<eng::UiText>, m_TextTouchOpacity);
    LP_FIELD(eng::Ref<eng::UiText>, m_TextKeys);

    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

    void Open();
    void Close();
    bool isOpen() const;
    // Whether this frame's Back belongs to the panel: it is open, or Back just closed it.
    static bool takesBack();

    // Steps of GameSettings::kStep, within the panel's limits.
    void ChangeTouchSize(int steps);
    void ChangeTouchOpacity(int steps);

  private:
    void show();
    void save(const struct GameSettings& s);

    uint64_t closedByBackFrame_ = ~uint64_t(0);
};

#pragma once
// The title screen: menu music, the advertising service started once per run, Play (to the
// level map) and the privacy-policy page. The back key opens the quit question (MyYesNo), which
// is how the game ends on a phone as on a desktop.

#include <string>

#include "engine/core/core.h"

class MainMenu : public eng::Component {
    LP_COMPONENT(MainMenu, eng::Component)
  public:
    static inline eng::Ref<MainMenu> instance;

    // A setting of the content: the page opened by the privacy button.
    LP_FIELD(std::string, privacyPolicyUrl, = "https://leapling.example.org/privacy");

    void onStart() override;
    void CLickPlay();
    void CLickPoliy();
};

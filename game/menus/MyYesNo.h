#pragma once
// The quit question: the back key (Escape) opens and closes it; yes ends the game.

#include "engine/core/core.h"

class MyYesNo : public eng::Component {
    LP_COMPONENT(MyYesNo, eng::Component)
  public:
    LP_FIELD(eng::Ref<eng::SceneObject>, m_panel);

    void onStart() override;
    void onFrame() override;
    void PressYes();
    void PressNo();
};

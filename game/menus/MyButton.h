#pragma once
// Plain scene changes for buttons of the content ("MyButton.GoMapSelect").

#include "engine/core/core.h"

class MyButton : public eng::Component {
    LP_COMPONENT(MyButton, eng::Component)
  public:
    void onStart() override;
    void GoMapSelect();
    void GoGamePlay();
};

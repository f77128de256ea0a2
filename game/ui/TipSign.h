#pragma once
// A sign in the level that teaches: while the hero stands by it, its `text` shows on the play
// panel's tip strip (TipBanner), and a click plays when the tip opens. Walking away hides it;
// coming back shows it again. The board lights up while its tip is shown.
//
// The hero has more than one collider; the sign counts the hero's own colliders inside its
// area, so a tip opens on the first one in and closes when the last one has left.

#include <string>

#include "engine/core/core.h"

class TipSign : public eng::Component {
    LP_COMPONENT(TipSign, eng::Component)
  public:
    LP_FIELD(std::string, text);
    // The board's picture: frame 0 unlit, frame 1 while the tip is shown (optional).
    LP_FIELD(eng::Ref<eng::SceneObject>, m_Board);
    LP_FIELD(bool, isOpen, = false);

    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;
    void onDisable() override;

  private:
    void setOpen(bool open);

    int heroColliders_ = 0;
};

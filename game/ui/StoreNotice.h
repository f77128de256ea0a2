#pragma once
// A short message at the top of the screen when the preferences store has something to tell
// the player: progress that cannot be saved, or a store that is lost when the game closes.
// Each message is given once per run (the store queues it once); it stays up for kShowSeconds
// of real time, so it also runs out while the game is paused. Placed in every scene, so a
// message raised at start shows in the first one.

#include "engine/core/core.h"
#include "engine/ui/ui_text.h"

class StoreNotice : public eng::Component {
    LP_COMPONENT(StoreNotice, eng::Component)
  public:
    static constexpr double kShowSeconds = 4;

    LP_FIELD(eng::Ref<eng::SceneObject>, m_Banner);  // shown while a message is up
    LP_FIELD(eng::Ref<eng::UiText>, m_Text);

    void onStart() override;
    // Takes the next message of the store when none is up.
    void onFrame() override;

  private:
    eng::Routine show(std::string text);

    bool showing_ = false;
};

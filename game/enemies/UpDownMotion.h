#pragma once
// Moves its object down from where it started and back up, eased at both ends, over and over:
// the drop and climb of a hanging spider. Only the height changes; the object keeps whatever x
// it has. Runs on game time, so it stands still while the game is paused.

#include "engine/core/core.h"

class UpDownMotion : public eng::Component {
    LP_COMPONENT(UpDownMotion, eng::Component)
  public:
    LP_FIELD(float, distance, = 1);  // how far below its start it goes (negative: above)
    LP_FIELD(float, period, = 2);    // seconds for one drop and climb
    LP_FIELD(float, phase, = 0);     // where in the cycle it starts, 0..1: staggers neighbours

    void onStart() override;
    void onFrame() override;
    // The height offset from the start at `seconds` into the motion (0 at the top).
    float offsetAt(float seconds) const;

  private:
    float restY_ = 0;
    float time_ = 0;
};

#pragma once
// A trigger area that ends the level when the hero enters it: the goal, or a death zone (the
// bottom of a pit). Once the level is over (won or lost) it does nothing.

#include "engine/core/core.h"

enum CHECK_POINT_TYPE {
    CHECK_POINT_TYPE_COMPLETED = 0,  // the goal
    CHECK_POINT_TYPE_DIE = 1,        // a death zone
};
LP_ENUM_NAMES(CHECK_POINT_TYPE, "CHECK_POINT_TYPE_COMPLETED", "CHECK_POINT_TYPE_DIE");

class CheckPoint : public eng::Component {
    LP_COMPONENT(CheckPoint, eng::Component)
  public:
    LP_FIELD(CHECK_POINT_TYPE, m_Type, = CHECK_POINT_TYPE_COMPLETED);

    // The goal: the level is won, the win panel grows in and the win sound plays. A death zone:
    // the game-over panel grows in, the music stops and the lose sound plays; the hero is not
    // marked dead, so a revival from that panel puts it back on its last firm ground.
    void onTriggerEnter(eng::Collider& other) override;
};

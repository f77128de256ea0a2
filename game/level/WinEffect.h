#pragma once
// A lift area: while the hero is inside, it rises at kRiseSpeed and still steers sideways.
// Leaving the area hands the vertical speed back to gravity.

#include "engine/core/core.h"
#include "game/roles/GameNames.h"

class WinEffect : public eng::Component {
    LP_COMPONENT(WinEffect, eng::Component)
  public:
    static constexpr float kRiseSpeed = 7.f;  // units per second
    static constexpr const char* kHeroLayer = game_names::kPlayerLayer;

    // Runs after every physics step the hero's collider spends inside the area.
    void onTriggerStay(eng::Collider& other) override;
};

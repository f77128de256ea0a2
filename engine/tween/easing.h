#pragma once
// Easing curves for tweens and path movers: f(0) = 0 and f(1) = 1 exactly for every curve;
// OutBack overshoots past 1 near the end and settles back. kDefaultEase is what a tween uses
// when none is given: OutQuad, quick at first and gentle on arrival, which suits most
// interface and object moves; path movers default to Linear (steady speed along the path).

#include "engine/core/enum_names.h"

namespace eng {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutBack };
LP_ENUM_NAMES(Ease, "Linear", "InQuad", "OutQuad", "InOutQuad", "InCubic", "OutCubic", "InOutCubic",
              "OutBack");

constexpr Ease kDefaultEase = Ease::OutQuad;

// t in 0..1 (clamped); the eased fraction.
float applyEase(Ease e, float t);

}  // namespace eng

#pragma once
// A saw blade that travels the path its PathMover lays out, its track drawn as a dotted line
// (TrackLine.h) under the saw's parent so the track stays put. isRotationLeft mirrors the saw,
// so its spin animation turns the other way. It hurts by its layer, "Trap".

#include <vector>

#include "engine/core/core.h"
#include "engine/effects/dotted_line.h"
#include "engine/tween/path_mover.h"

class Saw : public eng::Component {
    LP_COMPONENT(Saw, eng::Component)
  public:
    LP_FIELD(bool, isDrawPath, = true);
    LP_FIELD(bool, isRotationLeft, = true);
    LP_FIELD(eng::Ref<eng::DottedLine>, dottedLine);  // the look of the track; null: default

    void onStart() override;
    size_t trackLines() const { return lines; }

  private:
    LP_FIELD(std::vector<eng::Vec2>, waypoints);
    eng::Ref<eng::PathMover> path;
    size_t lines = 0;
};

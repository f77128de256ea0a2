#pragma once
// A platform that travels the path its PathMover lays out in the level (the track a designer
// draws in Tiled) and carries the hero standing still on it (HeroCarry.h). Its surface is
// one-way and tagged "PlatformAutoMovement"; its body is kinematic, so standing on it stays
// one touch while it moves.

#include <vector>

#include "engine/core/core.h"
#include "engine/effects/dotted_line.h"
#include "engine/tween/path_mover.h"

class PlatformAutoMove : public eng::Component {
    LP_COMPONENT(PlatformAutoMove, eng::Component)
  public:
    LP_FIELD(bool, isDrawPath, = true);
    LP_FIELD(eng::Ref<eng::DottedLine>, dottedLine);  // the look of the track; null: default

    void onStart() override;
    void onContactBegin(const eng::Contact& contact) override;
    void onContactStay(const eng::Contact& contact) override;
    void onContactEnd(const eng::Contact& contact) override;

    const std::vector<eng::Vec2>& track() const { return waypoints; }
    size_t trackLines() const { return lines; }

  private:
    LP_FIELD(std::vector<eng::Vec2>, waypoints);
    eng::Ref<eng::PathMover> path;
    size_t lines = 0;
};

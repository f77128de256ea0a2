#pragma once
// The arena's gun dropper: while its sprite is on screen and the level runs, it drops a gun
// that pops up every m_timeGen seconds, along the line from m_Point1 to m_Point2, in the
// middle third, the last third and the first third in turn. Off screen its timer waits; once
// the level is over it stops for good.

#include <vector>

#include "engine/core/core.h"
#include "engine/render/sprite.h"

class GenHammer : public eng::Component {
    LP_COMPONENT(GenHammer, eng::Component)
  public:
    LP_FIELD(eng::Ref<eng::SceneObject>, m_Point1);
    LP_FIELD(eng::Ref<eng::SceneObject>, m_Point2);
    LP_FIELD(eng::Ref<eng::Sprite>, m_renderer);

  private:
    LP_FIELD(bool, isActive, = false);

  public:
    LP_FIELD(float, m_timeGen, = 5.f);

    void onStart() override;
    void onFrame() override;
    // One drop.
    void Gen();

  private:
    LP_FIELD(float, time, = 0.f);
    LP_FIELD(int, count, = 0);
    // The line's ends and its two third-points.
    LP_FIELD(std::vector<eng::Vec3>, m_point);
};

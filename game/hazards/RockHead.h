#pragma once
// A heavy block that travels the straight legs of its path (its PathMover) and, at every
// corner, shows the side that struck, stands still for a moment and goes on:
//   corner reached  pause; "IsHitRight"/"IsHitLeft" when the leg was mostly sideways, else
//                   "IsHitTop"/"IsHitBottom" (moving up it strikes with its top); 0.15 s later
//                   "IsIDE"; 0.4 s after that the path resumes. 0.55 s of standstill a corner.
// A waypoint at the same place as the last stop (the start point, a repeated point) is no
// corner. The head is solid ground on "Ground": it carries the hero standing still on it
// (HeroCarry.h) and squeezes him against walls.

#include <string>
#include <vector>

#include "engine/animator/animator.h"
#include "engine/core/core.h"
#include "engine/tween/path_mover.h"

class RockHead : public eng::Component {
    LP_COMPONENT(RockHead, eng::Component)
  public:
    static constexpr const char* kAnimParams[] = {"IsRun",     "IsHitTop",   "IsHitBottom",
                                                  "IsHitLeft", "IsHitRight", "IsIDE"};
    static constexpr double kHitSeconds = 0.15;  // showing the hit
    static constexpr double kRestSeconds = 0.4;  // then standing still

    void onStart() override;
    void onContactBegin(const eng::Contact& contact) override;
    void onContactStay(const eng::Contact& contact) override;
    void onContactEnd(const eng::Contact& contact) override;

    void MysetParamAnim(const std::string& namstace);
    // Makes the hero's object a child of the head (content may call it; the game does not).
    void setActiveParrent(eng::SceneObject* player);

    // The side a leg from `from` to `to` strikes with.
    static const char* hitSide(eng::Vec2 from, eng::Vec2 to);
    bool resting() const { return path && path->isPaused(); }

  protected:
    // A spike head keeps a dead hero standing still on it.
    virtual bool letsDeadHeroGo() const { return true; }

  private:
    void waypointReached(int i);
    eng::Routine hit();

    LP_FIELD(std::vector<eng::Vec2>, waypoints);
    eng::Ref<eng::PathMover> path;
    eng::Ref<eng::SpriteAnimator> anim;
    LP_FIELD(eng::Vec2, point1);
    LP_FIELD(eng::Vec2, point2);
};

// The block ringed with spikes: the same travel; its spikes (a "Trap" child) hurt the hero.
class SpikeHead : public RockHead {
    LP_COMPONENT(SpikeHead, RockHead)
  protected:
    bool letsDeadHeroGo() const override { return false; }
};

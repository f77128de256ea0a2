#pragma once
// The bunny: a walker that jumps over a gap when there is ground beyond it and onto a step whose
// top it can reach, and turns where it cannot. Two points ahead of it (PointJumpCheck1 above,
// PointJumpCheck2 below) are the ends of its landing line; the way up is blocked when the line
// from its body to 1 unit above PointJumpCheck1 meets ground. IsFallGround means "stands on
// ground" here: the bunny overwrites it every frame.
//
//   "IsRun"   BunnyRunBehaviour   walks, jumps or turns (no visibility wait)
//   "IsJump"  BunnyJumpBehaviour  the upward kick, then forward through the air until it lands
//   "IsIDE", "IsHit", "IsHitWall": no callbacks
// Family: "IsIDE", "IsRun", "IsJump", "IsDie", "IsHit", "IsHitWall"; dust only while running.

#include <string>

#include "engine/animator/state_behaviour.h"
#include "game/enemies/Entity.h"

class BunnyEnemy : public Entity {
    LP_COMPONENT(BunnyEnemy, Entity)
  public:
    static constexpr float kJumpImpulse = 11;  // upward, on a body of mass 1
    static constexpr float kBlockedLineRise = 1;

    LP_FIELD(eng::Ref<eng::SceneObject>, PointJumpCheck1);  // upper end of the landing line
    LP_FIELD(eng::Ref<eng::SceneObject>, PointJumpCheck2);  // lower end

    void onStart() override;
    void MysetParamAnim(const std::string& namstace) override;
    void setDust(const std::string& namstace) override;

    // Ground between the two jump points: somewhere ahead to land on.
    bool CheckLanding() const;
    // Ground between the body and 1 unit above PointJumpCheck1: too high to jump.
    bool CheckWayUpBlocked() const;
};

class BunnyRunBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(BunnyRunBehaviour)
  public:
    void onStateUpdate(eng::SpriteAnimator& animator) override;
};

class BunnyJumpBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(BunnyJumpBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;
    void onStateUpdate(eng::SpriteAnimator& animator) override;
};

class BunnyIDEBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(BunnyIDEBehaviour)
};

class BunnyHitBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(BunnyHitBehaviour)
};

class BunnyHitWallBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(BunnyHitWallBehaviour)
};

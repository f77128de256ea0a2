#pragma once
// The bat hangs still until it has been on screen and the hero comes within
// m_DistanceBeginAttack (10; the enemy generator makes its bats with 20), then chases the hero
// for good with the path follower on its object, around walls along paths on the level's path
// grid. It faces left unless it is being steered rightward.
//
// A hit switches the follower off. A bat that survives it is stunned: it stops where it was
// hit (the follower no longer steers it, so it would otherwise glide on at its last speed),
// hovers dizzy in its dying pose, and still hurts on touch; one more stomp or shot ends it.
//
//   BatIDEBehaviour          "IsIDE"          hanging; wakes when the hero is near
//   BatBeginAttackBehaviour  "IsBeginAttack"  asks for the chase
//   BatAttackBehavior        "IsAttack"       the chase (the follower's work)
//   BatFindPlayerBehaviour   "IsFindEnemy"    the walkers' look-around (no step asks for it)
//   BatFlyBackBehaviour      "IsFlyBack"      stops (no step asks for it)
//   BatHitBehaviour          "IsHit"          follower off, stunned

#include "engine/pathfinding/path_follower.h"
#include "engine/pathfinding/path_result.h"
#include "engine/pathfinding/path_search.h"
#include "engine/pathfinding/path_target_setter.h"
#include "game/enemies/Entity.h"
#include "game/enemies/SharedEnemyBehaviours.h"

class BatEnemy : public Entity {
    LP_COMPONENT(BatEnemy, Entity)
  public:
    static constexpr float kGeneratorWakeDistance = 20;

    LP_FIELD(eng::Ref<eng::SceneObject>, targetPlayer);
    LP_FIELD(int, currentWaypoint, = 0);
    LP_FIELD(float, m_DistanceBeginAttack, = 10);
    eng::PathResult path;
    eng::Ref<eng::PathSearch> seeker;
    eng::Ref<eng::PathTargetSetter> Aisetter;
    eng::Ref<eng::PathFollower> aiPath;

    void onStart() override;
    void onFrame() override;
    void MysetParamAnim(const std::string& namstace) override;

    // Kept for a search started by hand: the follower plans its own paths.
    void UpdatePath() {}
    void OnPathComplete(const eng::PathResult& result);

    // The hero near enough to wake the bat (false without a hero).
    bool heroWithinWakeDistance() const;
    void setChasing(bool on);
};

class BatIDEBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(BatIDEBehaviour)
  public:
    void onStateUpdate(eng::SpriteAnimator& animator) override;
};

class BatBeginAttackBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(BatBeginAttackBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;
};

class BatAttackBehavior : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(BatAttackBehavior)
};

class BatFindPlayerBehaviour : public FindPlayerBehaviour {
    LP_STATE_BEHAVIOUR(BatFindPlayerBehaviour, FindPlayerBehaviour)
};

class BatFlyBackBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(BatFlyBackBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;
};

class BatHitBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(BatHitBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;
};

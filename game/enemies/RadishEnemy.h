#pragma once
// The radish flies an ellipse 3 units wide and 1.5 high around where it was placed (raised
// clear of the floor when placed on it), facing its centre; a hit that it survives knocks it
// to the ground (gravity 3), where it runs for good.
//
//   RadishFlyBehaviour  "IsFly"  one step of the ellipse per frame
//   RadishHitBehaviour  "IsHit"  drops it and asks for the run
//   RadishRunBehaviour  "IsRun"  patrol (the family has no "IsRun": once asked, it stays on)
//   RadishIDEBehaviour           no callbacks

#include "game/enemies/Entity.h"
#include "game/enemies/SharedEnemyBehaviours.h"

class RadishEnemy : public Entity {
    LP_COMPONENT(RadishEnemy, Entity)
  public:
    static constexpr float kHalfWidth = 1.5f;     // maxDistanceFromStart at start
    static constexpr float kHeightRatio = 0.5f;   // vertical half-axis / horizontal
    static constexpr float kAngularSpeed = 1.5f;  // radians per second
    // How far above its feet the floor under a radish is looked for.
    static constexpr float kFloorProbeLift = 0.1f;

    LP_FIELD(eng::Vec3, startingPosition);
    LP_FIELD(float, maxDistanceFromStart, = 0);

    void onStart() override;
    void getAttack(int dame) override;
    void MysetParamAnim(const std::string& namstace) override;

    // One step along the ellipse, then the facing toward its centre.
    void UpdateMMove();
    void changDirectioninFly();
    float flightAngle() const { return angle; }

  private:
    // Raises the ellipse's centre so its lowest point stays above the floor.
    void liftOffTheFloor();

    float angle = 0;  // radians
};

class RadishFlyBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(RadishFlyBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;
    void onStateUpdate(eng::SpriteAnimator& animator) override;

  private:
    eng::Ref<RadishEnemy> enemy;
};

class RadishHitBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(RadishHitBehaviour)
  public:
    static constexpr float kFallGravityScale = 3;

    void onStateEnter(eng::SpriteAnimator& animator) override;
};

class RadishRunBehaviour : public EnemyStateBehaviour {
    LP_STATE_BEHAVIOUR(RadishRunBehaviour, EnemyStateBehaviour)
  public:
    void onStateUpdate(eng::SpriteAnimator& animator) override;
};

class RadishIDEBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(RadishIDEBehaviour)
};

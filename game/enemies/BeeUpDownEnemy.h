#pragma once
// The up-down bee bobs on a sine wave above and below where its flight began: MaxHeight up,
// then down, a full bob every 2 x MaxTimeMove seconds. A wall before it sends it through its
// idle state and straight back to flying, the wave then centred where it stood.
//
//   BeeUpDownIDEBehaviour  "IsIDE"     asks for the flight; lifts it back to its start height
//   BeeUpDownFlyBehavior   "IsAttack"  the bob (once it has been on screen)
//   BeeUpDownHitBehaviour  "IsHit"     nothing

#include "engine/animator/state_behaviour.h"
#include "game/enemies/Entity.h"

class BeeUpDownEnemy : public Entity {
    LP_COMPONENT(BeeUpDownEnemy, Entity)
  public:
    LP_FIELD(eng::Vec3, startingPosition);
    LP_FIELD(float, MaxHeight, = 1);    // amplitude, world units
    LP_FIELD(float, MaxTimeMove, = 1);  // half a bob, seconds

    void onStart() override;
    bool CheckPlayerInMinAgroRange() override;
    bool CheckPlayerInMaxAgroRange() override;
    bool CheckPlayerInCloseRangeAction() override;
    void MysetParamAnim(const std::string& namstace) override;
};

class BeeUpDownIDEBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(BeeUpDownIDEBehaviour)
  public:
    static constexpr float kLiftSpeed = 2.7f;

    void onStateEnter(eng::SpriteAnimator& animator) override;
    void onStateUpdate(eng::SpriteAnimator& animator) override;
};

class BeeUpDownFlyBehavior : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(BeeUpDownFlyBehavior)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;
    void onStateUpdate(eng::SpriteAnimator& animator) override;
    eng::Vec3 waveCentre() const { return posBegin; }

  private:
    eng::Ref<BeeUpDownEnemy> enemy;
    float timePlay = 0;  // not reset on entering: the wave goes on from its phase
    eng::Vec3 posBegin;
};

class BeeUpDownHitBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(BeeUpDownHitBehaviour)
};

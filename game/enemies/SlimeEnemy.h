#pragma once
// The slime: a plain walker that drops slime blobs (SlimeBullet) behind it, at its dust point,
// at random short intervals: the first 0.5-0.7 s after it starts walking, then every 0.4-0.9 s.
//
//   "IsRun"  SlimeRunBehaviour   "IsIDE"  SlimeIDEBehaviour   "IsHit"  SlimeHitBehaviour
// Family: "IsIDE", "IsRun", "IsDie", "IsHit".

#include "engine/animator/state_behaviour.h"
#include "game/enemies/Entity.h"

class SlimeEnemy : public Entity {
    LP_COMPONENT(SlimeEnemy, Entity)
  public:
    LP_FIELD(eng::Prototype, bulletSlime);  // the blob it drops

    void onStart() override;
    void MysetParamAnim(const std::string& namstace) override;
    // Drops one blob at the dust point (its own position without one).
    void creatBullet();
};

class SlimeRunBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(SlimeRunBehaviour)
  public:
    static constexpr float kFirstDropMin = 0.5f, kFirstDropMax = 0.7f;
    static constexpr float kDropMin = 0.4f, kDropMax = 0.9f;

    void onStateEnter(eng::SpriteAnimator& animator) override;
    void onStateUpdate(eng::SpriteAnimator& animator) override;

  private:
    float timeCreateBullet = 0;  // since the last drop; kept between visits of the state
    float maxtimecreateBullet = 0;
};

class SlimeIDEBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(SlimeIDEBehaviour)
};

class SlimeHitBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(SlimeHitBehaviour)
};

#pragma once
// The ghost walks; after 2 s it fades out into an intangible phase of 1.5 s (the hero and the
// shots pass through it, it glides level), fades back in, solid again with gravity 3, and so
// on. It keeps walking through every phase.
//
//   GhostRunBehaviour        "IsRun"        patrol, solid; counts the 2 s
//   GhostDisappearBehaviour  "IsDisAppear"  patrol while fading out (the graph sets how long)
//   GhostNoneBehaviour       "IsNone"       patrol, intangible; counts the 1.5 s
//   GhostAppearBehaviour     "IsAppear"     patrol while fading in
//   GhostIDEBehaviour, GhostHitBehaviour    no callbacks
//
// The fades are drawn by the behaviours (the sprite's alpha follows the state's clip); while
// intangible the ghost stays faintly visible, so a player can see where it will come back.

#include "game/enemies/Entity.h"
#include "game/enemies/SharedEnemyBehaviours.h"

class GhostEnemy : public Entity {
    LP_COMPONENT(GhostEnemy, Entity)
  public:
    static constexpr float kIntangibleAlpha = 0.25f;

    void onStart() override;
    void MysetParamAnim(const std::string& namstace) override;
    void setDust(const std::string& namstace) override;

    // The sprite's opacity, 0..1 (the fades).
    void setOpacity(float alpha);
};

class GhostRunBehaviour : public EnemyStateBehaviour {
    LP_STATE_BEHAVIOUR(GhostRunBehaviour, EnemyStateBehaviour)
  public:
    static constexpr float kSolidSeconds = 2;

    void onStateEnter(eng::SpriteAnimator& animator) override;
    void onStateUpdate(eng::SpriteAnimator& animator) override;

  private:
    float time = 0;  // seconds run since the timer last fired
};

class GhostDisappearBehaviour : public EnemyStateBehaviour {
    LP_STATE_BEHAVIOUR(GhostDisappearBehaviour, EnemyStateBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;
    void onStateUpdate(eng::SpriteAnimator& animator) override;
};

class GhostNoneBehaviour : public EnemyStateBehaviour {
    LP_STATE_BEHAVIOUR(GhostNoneBehaviour, EnemyStateBehaviour)
  public:
    static constexpr float kIntangibleSeconds = 1.5f;
    static constexpr float kSolidGravityScale = 3;

    void onStateEnter(eng::SpriteAnimator& animator) override;
    void onStateUpdate(eng::SpriteAnimator& animator) override;
    void onStateExit(eng::SpriteAnimator& animator) override;

  private:
    float time = 0;  // seconds intangible since the timer last fired
};

class GhostAppearBehaviour : public EnemyStateBehaviour {
    LP_STATE_BEHAVIOUR(GhostAppearBehaviour, EnemyStateBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;
    void onStateUpdate(eng::SpriteAnimator& animator) override;
};

class GhostIDEBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(GhostIDEBehaviour)
};

class GhostHitBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(GhostHitBehaviour)
};

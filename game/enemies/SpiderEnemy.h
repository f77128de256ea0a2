#pragma once
// The spider hangs on a thread and moves only as its body is moved (its UpDownMotion drops it and
// pulls it back up). The thread is a two-point line: from threadLength above where the body
// started to the body, following the body while the spider lives. It never waits to be seen.
// Dying, it leaves its body's stand-in (m_CloneSprite) where the body was, to fall with it,
// and the thread goes.
//
//   "IsRun"  SpiderRunBehaviour  the visibility wait only
//   "IsIDE", "IsHit": no callbacks
// Family: the base one.

#include "engine/animator/state_behaviour.h"
#include "engine/render/line_drawer.h"
#include "game/enemies/Entity.h"

class SpiderEnemy : public Entity {
    LP_COMPONENT(SpiderEnemy, Entity)
  public:
    eng::Ref<eng::LineDrawer> lineRender;                 // set at start: on the parent of m_Sprite
    LP_FIELD(eng::Ref<eng::SceneObject>, m_Sprite);       // the visible body
    LP_FIELD(eng::Ref<eng::SceneObject>, m_CloneSprite);  // shown in its place at death
    LP_FIELD(float, threadLength, = 1.5f);  // how far above the body's start the thread holds

    void onStart() override;
    void onFrame() override;
    void onLateFrame() override;
    void Die() override;

  private:
    void followBody();
};

class SpiderRunBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(SpiderRunBehaviour)
  public:
    void onStateUpdate(eng::SpriteAnimator& animator) override;
};

class SpiderIDEBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(SpiderIDEBehaviour)
};

class SpiderHitBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(SpiderHitBehaviour)
};

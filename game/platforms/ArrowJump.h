#pragma once
// An arrow floating in the air: the hero flying into it gets a fresh jump at the next physics
// step, and after it one more jump in the air, whatever jumps he had used.

#include "engine/animator/animator.h"
#include "engine/core/core.h"

class ArrowJump : public eng::Component {
    LP_COMPONENT(ArrowJump, eng::Component)
  public:
    void onStart() override;
    void onTriggerEnter(eng::Collider& other) override;

  private:
    eng::Ref<eng::SpriteAnimator> anim;
};

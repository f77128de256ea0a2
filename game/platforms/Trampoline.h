#pragma once
// A trampoline that throws the hero up at ForceSpeed when he lands on it from above. Its top
// is a thin "Deco" child that only the hero's feet test finds; touched from the side or from
// below it does nothing. A thrown hero has no air jump left until he lands.

#include "engine/animator/animator.h"
#include "engine/core/core.h"
#include "game/roles/GameNames.h"

class Trampoline : public eng::Component {
    LP_COMPONENT(Trampoline, eng::Component)
  public:
    static constexpr const char* kTopLayer = game_names::kDecoLayer;

    LP_FIELD(float, ForceSpeed, = 22);

    void onStart() override;
    void onContactBegin(const eng::Contact& contact) override;

  private:
    eng::Ref<eng::SpriteAnimator> anim;
};

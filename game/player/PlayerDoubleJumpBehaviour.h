#pragma once
// On the hero's double-jump state: keeps the hero it belongs to, for the content's use.

#include "engine/animator/state_behaviour.h"
#include "game/player/PlayerMovement.h"

class PlayerDoubleJumpBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(PlayerDoubleJumpBehaviour)
  public:
    eng::Ref<PlayerMovement> player;
    void onStateEnter(eng::SpriteAnimator& animator) override;
};

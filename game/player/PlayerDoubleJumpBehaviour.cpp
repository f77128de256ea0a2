#include "game/player/PlayerDoubleJumpBehaviour.h"

void PlayerDoubleJumpBehaviour::onStateEnter(eng::Animator& animator) {
    player = animator.get<PlayerMovement>();
}

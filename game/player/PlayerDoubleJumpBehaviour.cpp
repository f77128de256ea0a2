/*
 * Stores the PlayerMovement found through the animator when the state is entered.
 */
#include "game/player/PlayerDoubleJumpBehaviour.h"

void PlayerDoubleJumpBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    player = animator.get<PlayerMovement>();
}

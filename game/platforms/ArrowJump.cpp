/*
 * Resets the jump fields of a living hero who enters the trigger. No velocity is set here, so the
 * lift itself comes later, from his own movement code.
 */
#include "game/platforms/ArrowJump.h"

#include "game/player/PlayerMovement.h"
#include "game/roles/GameNames.h"

void ArrowJump::onStart() {
    anim = get<eng::SpriteAnimator>();
}

void ArrowJump::onTriggerEnter(eng::Collider& other) {
    if (other.object().layer() != eng::Layers::index(game_names::kPlayerLayer)) return;
    eng::SceneObject* o = other.bodyObject();
    PlayerMovement* hero = o ? o->get<PlayerMovement>() : nullptr;
    if (!hero || hero->isDie) return;
    hero->isJumping = true;
    hero->second_jump = 0;
    if (anim) anim->play("ArrowJumpHit");
}

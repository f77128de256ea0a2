/*
 * Turns a beginning contact into a throw: the hero is found, filtered by layer and tested at the
 * feet, and then gets his new speed and jump count.
 */
#include "game/platforms/Trampoline.h"

#include "engine/physics/queries.h"
#include "game/platforms/HeroCarry.h"
#include "game/player/PlayerMovement.h"
#include "game/roles/GameNames.h"
#include "game/sound/GameClips.h"

void Trampoline::onStart() {
    anim = get<eng::SpriteAnimator>();
}

void Trampoline::onContactBegin(const eng::Contact& contact) {
    PlayerMovement* hero = hero_carry::heroOf(contact);
    if (!hero || hero->object().layer() != eng::Layers::index(game_names::kPlayerLayer)) return;
    // 1. only feet that reach the top count
    const eng::Vec2 feet = hero->feetPos ? hero->feetPos->position2() : hero->object().position2();
    if (!eng::Physics::overlapCircle(feet, hero->circleRadius, eng::Layers::mask(kTopLayer)))
        return;
    // 2-3. up, with no air jump left
    if (eng::PhysicsBody* rb = hero->body()) rb->setVelocity({rb->velocity().x, ForceSpeed});
    hero->second_jump = 2;
    // 4.
    if (anim) anim->play("TrampolineHit");
    playClip(GameClip::Jump1);
}

/*
 * Lifts the hero by overwriting its velocity on each stay call, so gravity cannot build up while
 * it is inside.
 */
#include "game/level/WinEffect.h"

#include "engine/core/layers.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "game/roles/HeroView.h"

void WinEffect::onTriggerStay(eng::Collider& other) {
    if (other.object().layer() != eng::Layers::index(kHeroLayer)) return;
    // The collider may sit on a child, so the body's object is tried before the collider's own.
    HeroView* hero = other.bodyObject() ? HeroView::on(*other.bodyObject()) : nullptr;
    if (!hero) hero = HeroView::on(other.object());
    if (!hero) return;  // a "Player" collider of something else (a pet)
    if (eng::PhysicsBody* body = hero->body())
        body->setVelocity({hero->steerInput() * hero->runSpeed(), kRiseSpeed});
}

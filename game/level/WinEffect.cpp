#include "game/level/WinEffect.h"

#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "game/level/LevelLinks.h"

void WinEffect::onTriggerStay(eng::Collider& other) {
    if (other.object().layer() != eng::Layers::index(kHeroLayer)) return;
    eng::Component* hero = level_links::heroControllerOn(*other.bodyObject());
    if (!hero) hero = level_links::heroControllerOn(other.object());
    if (!hero) return;  // a "Player" collider of something else (a pet)
    if (eng::PhysicsBody* body = level_links::heroBody(*hero))
        body->setVelocity({level_links::heroSteerSpeed(*hero), kRiseSpeed});
}

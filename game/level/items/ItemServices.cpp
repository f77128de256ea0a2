/*
 * Carries calls from item code to the hero and to the sound service. A hero link kept in one
 * function-local static is asked first, and PlayerMovement answers where the link has no function
 * set.
 */
#include "game/level/items/ItemServices.h"

#include "engine/physics/collider.h"
#include "game/enemies/EnemyServices.h"
#include "game/player/PlayerMovement.h"

namespace item_services {

namespace {
HeroLink& link() {
    static HeroLink l;
    return l;
}
constexpr const char* kHeroTag = "Player";
}  // namespace

void setHeroLink(HeroLink l) {
    link() = std::move(l);
}

void heroGetItem(int kind) {
    if (link().getItem) return link().getItem(kind);
    if (PlayerMovement* hero = PlayerMovement::instance.get())
        hero->getItem(kind);
    else
        eng::log("items: no hero to take item kind " + std::to_string(kind));
}

bool heroIsGrounded(const eng::SceneObject& hero) {
    // Each function of the link is tested on its own, so a link with only getItem set still takes
    // the ground state from the controller.
    if (link().isGrounded) return link().isGrounded();
    const PlayerMovement* controller = hero.getInParent<PlayerMovement>();
    if (!controller) controller = PlayerMovement::instance.get();
    return controller && controller->isGrounded;
}

eng::SceneObject& bodyObjectOf(eng::Collider& collider) {
    // A collider on a child object resolves to its body's object, so isHero reads the tag there.
    eng::SceneObject* o = collider.bodyObject();
    return o ? *o : collider.object();
}

bool isHero(eng::Collider& collider) {
    return bodyObjectOf(collider).compareTag(kHeroTag);
}

void playOneShot(const std::string& clipField) {
    enemy_services::playOneShot(clipField);
}

}  // namespace item_services

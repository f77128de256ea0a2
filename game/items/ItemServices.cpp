/*
 * Stateless helpers between items and the hero: touches are resolved to a body's object and
 * checked by tag, and rewards go to the current HeroView.
 */
#include "game/items/ItemServices.h"

#include "engine/physics/collider.h"
#include "game/roles/GameNames.h"
#include "game/roles/HeroView.h"

namespace item_services {

namespace {
using game_names::kHeroTag;
}  // namespace

void heroGetItem(ITEM_TYPE kind) {
    if (HeroView* hero = HeroView::current())
        hero->takeItem(kind);
    else
        eng::log("items: no hero to take item kind " + std::to_string(static_cast<int>(kind)));
}

bool heroIsGrounded(const eng::SceneObject& hero) {
    // A view on the object or above it wins over the running level's hero; with neither, the
    // answer is false.
    const HeroView* view = hero.getInParent<HeroView>();
    if (!view) view = HeroView::current();
    return view && view->standsOnGround();
}

eng::SceneObject& bodyObjectOf(eng::Collider& collider) {
    eng::SceneObject* o = collider.bodyObject();
    return o ? *o : collider.object();
}

bool isHero(eng::Collider& collider) {
    return bodyObjectOf(collider).compareTag(kHeroTag);
}

}  // namespace item_services

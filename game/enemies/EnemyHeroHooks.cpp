/*
 * Keeps one shared set of callbacks and hurts the hero through them; without a hurt callback a
 * strike reports false, while the other two callbacks may stay empty.
 */
#include "game/enemies/EnemyHeroHooks.h"

namespace enemy_hero {

namespace {
Hooks& hooks() {
    static Hooks h;
    return h;
}
}  // namespace

void setHooks(Hooks h) {
    hooks() = std::move(h);
}

bool strikeHero(eng::SceneObject& heroObject) {
    const Hooks& h = hooks();
    if (!h.hurt) return false;
    if (h.levelFinished && h.levelFinished()) return false;
    if (h.isDead && h.isDead(heroObject)) return false;
    h.hurt(heroObject);
    return true;
}

}  // namespace enemy_hero

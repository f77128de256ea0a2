/*
 * Gives enemy code small wrappers around the animator, the sprite, the hero and the game clock.
 * The helpers that take a sprite or animator pointer accept null and then do nothing or answer
 * false, so callers can pass unset references.
 */
#include "game/enemies/EnemyServices.h"

#include "engine/animator/animator.h"
#include "engine/render/sprite.h"
#include "game/roles/HeroView.h"

namespace enemy_services {

eng::SpriteAnimator* animatorOf(eng::SceneObject& object) {
    return object.get<eng::SpriteAnimator>();
}

eng::Sprite* spriteOf(eng::SceneObject& object) {
    return object.getInChildren<eng::Sprite>(/*includeInactive=*/true);
}

void setAnimatorBool(eng::SpriteAnimator* animator, const std::string& name, bool value) {
    if (animator) animator->setBool(name, value);
}

bool isDrawnByCamera(const eng::Sprite* sprite) {
    return sprite && sprite->isVisible();
}

void setSortingOrder(eng::Sprite* sprite, int order) {
    if (sprite) sprite->sortingOrder = order;
}

std::optional<bool> heroDrawnMirrored() {
    // The hero's art faces right: facing left, it is drawn mirrored.
    const HeroView* hero = HeroView::current();
    // An empty result is different from false, which means a hero is there and faces right.
    if (!hero) return std::nullopt;
    return !hero->facesRight();
}

bool strikeHero(eng::SceneObject& heroObject) {
    HeroView* hero = heroObject.getInParent<HeroView>();
    // Tested before hurt(), so a finished level or a dead hero makes the strike return false with
    // no effect.
    if (!hero || hero->levelOver() || hero->isDead()) return false;
    hero->hurt();
    return true;
}

float frameTime() {
    return eng::gameClock().frameDt();
}
double gameTime() {
    return eng::gameClock().time();
}

}  // namespace enemy_services

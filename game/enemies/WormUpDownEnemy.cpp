/*
 * Fits the worm's collider to the current animation frame and answers touches. The run state looks
 * up a height by frame index and resizes the box before the visibility wait. Touches hurt the hero
 * unless the star effect is on, which kills the worm.
 */
#include "game/enemies/WormUpDownEnemy.h"

#include <cmath>

#include "game/enemies/EnemySteps.h"
#include "game/sound/GameClips.h"

void WormUpDownEnemy::onStart() {
    Entity::onStart();
    MysetParamAnim("IsRun");
}

int WormUpDownEnemy::getAndSetAttack(int /*dame*/, bool /*isCollitionTop*/,
                                     bool /*isCollitionLeft*/, bool isStarEffet) {
    if (isStarEffet) {
        playClip(GameClip::EnemyGetDameFromStarEffect);
        currentHealth = 0;
        Die();
        return kHarmless;
    }
    return kHurtsHero;
}

void WormUpDownRunBehaviour::onStateUpdate(eng::SpriteAnimator& animator) {
    auto* worm = animator.object().get<WormUpDownEnemy>();
    if (!worm || worm->isDie) return;
    // The collider rises and sinks with the picture, feet fixed: a sunk worm is not in the way.
    const int frame = animator.currentFrameIndex();
    auto* box = worm->get<eng::BoxCollision>();
    // A frame without a listed height leaves the box as it was.
    if (box && frame >= 0 && frame < int(colliderHeights.size())) {
        const float height = colliderHeights[size_t(frame)];
        if (std::abs(box->size.y - height) > 1e-4f) {
            box->size = {box->size.x, height};
            // Half the height as offset keeps the bottom at 0: a height of 0.8 is centred at 0.4
            // and spans 0 to 0.8.
            box->offset = {box->offset.x, height / 2};
        }
    }
    enemy_steps::waitUntilSeen(*worm);
}

/*
 * Moves the box's picture along half a sine wave while the state lasts, starting from the rest
 * position stored on entry.
 */
#include "game/items/BoxBumpBehaviour.h"

#include <cmath>

#include "game/items/BoxBehaviour.h"

void BoxBumpBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    auto* box = animator.object().get<BoxBehaviour>();
    picture = box ? box->pictureObject() : nullptr;
    if (picture) rest = picture->localPosition();
}

void BoxBumpBehaviour::onStateUpdate(eng::SpriteAnimator& animator) {
    if (!picture || seconds <= 0) return;
    // Capped at 1, so a longer state holds the picture at rest. With the defaults, 0.05 s gives t
    // 0.5 and the full 0.25 rise.
    float t = std::min(animator.stateTime() / seconds, 1.f);
    picture->setLocalPosition(rest + eng::Vec3{0, height * std::sin(eng::kPi * t), 0});
}

void BoxBumpBehaviour::onStateExit(eng::SpriteAnimator&) {
    // Restores the exact rest position even when the state ends mid-bump; otherwise the offset
    // would become the next bump's rest.
    if (picture) picture->setLocalPosition(rest);
}

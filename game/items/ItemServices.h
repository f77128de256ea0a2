#pragma once
// Where items and boxes reach the hero. Each is one small function, so the item code reads the
// same whichever module serves it, and a missing hero is skipped here. Sounds are played from
// the clip table (game/sound/GameClips.h).

#include "engine/core/core.h"
#include "game/roles/ItemType.h"

namespace eng {
class Collider;
}  // namespace eng

namespace item_services {

// Hands a taken item's kind to the running level's hero.
void heroGetItem(ITEM_TYPE kind);
// Whether the hero on that object (or else the running level's hero) stands on the ground.
bool heroIsGrounded(const eng::SceneObject& hero);

// The object a collider belongs to as a body (its rigid body's object), else its own.
eng::SceneObject& bodyObjectOf(eng::Collider& collider);
bool isHero(eng::Collider& collider);

}  // namespace item_services

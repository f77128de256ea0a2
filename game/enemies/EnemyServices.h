#pragma once
// Where enemies reach services of other modules: the animator's booleans, the sprite's
// visibility and drawing order. Sounds are played from the clip table (game/sound/GameClips.h).
// Each is one small function, so the enemy code reads the same whichever module serves it, and a
// missing piece of content is skipped in one place.

#include <optional>
#include <string>

#include "engine/core/core.h"

namespace eng {
class SpriteAnimator;
class Sprite;
}  // namespace eng

namespace enemy_services {

eng::SpriteAnimator* animatorOf(eng::SceneObject& object);
// The first sprite on the object or among its descendants.
eng::Sprite* spriteOf(eng::SceneObject& object);

void setAnimatorBool(eng::SpriteAnimator* animator, const std::string& name, bool value);
// Whether a camera drew the sprite in the last frame.
bool isDrawnByCamera(const eng::Sprite* sprite);
void setSortingOrder(eng::Sprite* sprite, int order);

// Whether the hero's sprite is drawn mirrored; nothing without a hero.
std::optional<bool> heroDrawnMirrored();

// An enemy's own strike (a tongue) on the hero on that object or above it: hurts it unless it is
// dead or the level is over; true when it did.
bool strikeHero(eng::SceneObject& heroObject);

// Game time: the scaled duration of this frame and the scaled time since start.
float frameTime();
double gameTime();

}  // namespace enemy_services

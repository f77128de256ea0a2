#pragma once
// Where enemies reach services of other modules: the animator's booleans, the sprite's
// visibility and drawing order, the dust effect and the sound service. Each is one small
// function, so the enemy code reads the same whichever module serves it, and a missing piece
// of content is skipped in one place.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/core.h"

namespace eng {
class SpriteAnimator;
class Sprite;
class ParticleEffect;
}  // namespace eng

namespace enemy_services {

eng::SpriteAnimator* animatorOf(eng::SceneObject& object);
// The first sprite on the object or among its descendants.
eng::Sprite* spriteOf(eng::SceneObject& object);

void setAnimatorBool(eng::SpriteAnimator* animator, const std::string& name, bool value);
// Whether a camera drew the sprite in the last frame.
bool isDrawnByCamera(const eng::Sprite* sprite);
void setSortingOrder(eng::Sprite* sprite, int order);
void setDustPlaying(eng::ParticleEffect* dust, bool playing);

// Whether the hero's sprite is drawn mirrored; nothing without a hero.
std::optional<bool> heroDrawnMirrored();

// Game time: the scaled duration of this frame and the scaled time since start.
float frameTime();
double gameTime();

// Sounds go to the sound service (SoundEngine) by the name of its clip field
// ("_soundJumpHeadEnemy"); a name it has no clip for is skipped. A listener set here takes the
// sounds instead (tests, tools).
using SoundPlayer = std::function<void(const std::string& clipField)>;
void setSoundPlayer(SoundPlayer player);
void playOneShot(const std::string& clipField);

inline constexpr const char* kSoundJumpHeadEnemy = "_soundJumpHeadEnemy";
inline constexpr const char* kSoundEnemyGetDameFromStarEffect = "_soundEnemygetDameFromStarEffect";

}  // namespace enemy_services

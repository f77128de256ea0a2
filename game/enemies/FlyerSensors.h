#pragma once
// The hero sensors of the fliers that drop or dive onto the hero: one ray straight down the
// enemy's own up axis from playerCheck, whatever the facing.

class Entity;

namespace enemy_steps {

// Whether a ray of `length` from the enemy's playerCheck, along its own down direction, meets
// one of its whatIsPlayer layers.
bool heroBelow(const Entity& enemy, float length);

}  // namespace enemy_steps

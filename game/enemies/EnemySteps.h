#pragma once
// The step patterns the walking behaviours of every species are built from.
//
// Moving an enemy shifts its position along its right axis (its own x axis as turned by its
// rotation, not by its mirroring) by speed x frame time; its rigid body keeps its velocity, so
// gravity and contacts still act on it.

#include <functional>

class Entity;

namespace enemy_steps {

// Shifts the enemy by `speed` world units per second of this frame along its right axis
// (a negative speed moves it the other way).
void moveAlongRight(Entity& enemy, float speed);

// The visibility wait, at the start of a walking state's update: while the enemy has not been
// on screen it only repeats the visibility test. True means "still waiting: do nothing else".
bool waitUntilSeen(Entity& enemy);

// Turns back at walls and traps, and at ledges unless the record lets the enemy fall.
bool standardTurnRule(const Entity& enemy);

using TurnRule = std::function<bool(const Entity&)>;

// DoChecks, Flip when the turn rule holds, then move by Speed x facing x factor.
void patrolStep(Entity& enemy, const TurnRule& turnRule = standardTurnRule, float factor = 1);

}  // namespace enemy_steps

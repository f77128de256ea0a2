#pragma once
// The travel direction of projectiles and of the older enemies. A projectile moving LEFT
// travels toward +x: the names come from the way the art was drawn, not from the screen.

#include "engine/core/fields.h"

enum class Direction { STAND = 0, LEFT = 1, RIGHT = 2 };
LP_ENUM_NAMES(Direction, "STAND", "LEFT", "RIGHT");

#pragma once
// The kinds of the older walking enemies. Maps and the Tiled project name the type and its
// values ("ENUM_ENEMY_TYPE", "ENEMY_FAST"...), so both stay as they are.

#include "engine/core/enum_names.h"

enum class ENUM_ENEMY_TYPE {
    ENEMY_NORMAL = 0,
    ENEMY_FAST = 1,
    ENEMY_STRONG = 2,
    ENEMY_JUMP_DONT_DIE = 3,
    ENEMY_WORM_PILE = 4,
    ENEMY_FLY_TOP_DOWN = 5,
    ENEMY_FLY_SIN = 6,
};
LP_ENUM_NAMES(ENUM_ENEMY_TYPE, "ENEMY_NORMAL", "ENEMY_FAST", "ENEMY_STRONG", "ENEMY_JUMP_DONT_DIE",
              "ENEMY_WORM_PILE", "ENEMY_FLY_TOP_DOWN", "ENEMY_FLY_SIN");

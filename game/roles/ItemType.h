#pragma once
// The kinds of item the hero takes. Content and the item boxes name them (m_GemType,
// m_SubTypeGem), by these names or by their numbers.

#include "engine/core/enum_names.h"

enum class ITEM_TYPE { NONE = 0, COIN = 1, MUSHROOM = 2, GUN = 3, STAR = 4 };

LP_ENUM_NAMES(ITEM_TYPE, "NONE", "COIN", "MUSHROOM", "GUN", "STAR");

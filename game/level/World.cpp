// The marker's class registers itself when this module loads.
#include "game/level/World.h"

/*
 * Keeps one SceneLookup for all calls and asks it each time.
 */
#include "game/ads/CoinDisplay.h"

#include "engine/core/scene_lookup.h"

CoinDisplay* CoinDisplay::find() {
    static eng::SceneLookup<CoinDisplay> lookup;
    return lookup.find();
}

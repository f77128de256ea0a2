/*
 * Scales the boss bar's fill to the share of health left.
 */
#include "game/ui/HearthBar.h"

void HearthBar::UpdateHearth(float maxheath, float heath) {
    // Health 30 of 120 gives 0.25; only the width changes.
    scale.x = maxheath > 0 ? eng::clamp(heath / maxheath, 0, 1) : 0;
    if (eng::Sprite* fill = SPRITE_FORCE.get()) fill->object().setLocalScale(scale);
}

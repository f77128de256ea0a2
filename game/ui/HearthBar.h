#pragma once
// The boss health bar: a frame, a fill and an emblem. The fill's width follows the boss's
// health as a fraction of its maximum; the fill's sprite has its pivot on its left end in the
// content, so it shrinks toward that end.

#include "engine/core/core.h"
#include "engine/render/sprite.h"

class HearthBar : public eng::Component {
    LP_COMPONENT(HearthBar, eng::Component)
  public:
    LP_FIELD(eng::Ref<eng::Sprite>, SPRITE_BACK);
    LP_FIELD(eng::Ref<eng::Sprite>, SPRITE_FORCE);
    LP_FIELD(eng::Ref<eng::Sprite>, BADGE);
    LP_FIELD(eng::Vec3, scale, = eng::Vec3(1, 1, 1));

    static inline eng::Ref<HearthBar> instance;

    void onStart() override { instance = this; }

    // The fill's width = heath / maxheath, kept within 0 ... 1: a boss without health (or
    // with a maximum of 0) shows an empty bar, never a mirrored or overflowing one.
    void UpdateHearth(float maxheath, float heath);
};

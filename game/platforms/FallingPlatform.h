#pragma once
// A platform that bobs gently and, timeMax seconds after the hero first touches it, fades out,
// lets him fall through for 3 s and comes back:
//   idle (bobbing) -> counting -> fading out (0.5 s, still solid) -> gone (3 s, passable)
//   -> back (solid at once, fading in over 0.5 s) -> idle
// A touch during the fade-out starts a new count. The bob is a speed, scaled by frame time,
// so it rises and sinks as far at any frame rate. Its board is one-way: passing up through it
// is no touch and starts nothing.

#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"

class FallingPlatform : public eng::Component {
    LP_COMPONENT(FallingPlatform, eng::Component)
  public:
    static constexpr float kBobRate = 4;      // radians of bob phase per second
    static constexpr float kBobSpeed = 0.6f;  // units per second at the fastest
    static constexpr double kFadeSeconds = 0.5;
    static constexpr double kGoneSeconds = 3;

    LP_FIELD(float, timeMax, = 2);

  private:
    LP_FIELD(float, timeCount, = 0);

  public:
    LP_FIELD(eng::Ref<eng::Sprite>, picture);

  private:
    LP_FIELD(float, angle, = 0);
    LP_FIELD(eng::Ref<eng::Collider>, box);  // the collision box; found when null

  public:
    void onStart() override;
    void onFrame() override;
    void onContactBegin(const eng::Contact& contact) override;

    bool counting() const { return timeCount > 0; }
    bool solid() const { return box && box->enabled(); }

  private:
    eng::Routine hideAndShow();
};

#pragma once
// The bat generator: once it has been on screen it keeps MinDist ahead of the hero (to the
// right, at its own height), drifting at MoveSpeed and stopping short of walls, and lets a bat
// out at its release point every m_timeWaiting seconds. Each bat it makes wakes from twice as
// far as a hanging bat does. It rests while the hero is dead, and it has no body: nothing
// touches it.

#include <vector>

#include "engine/core/core.h"
#include "engine/render/sprite.h"

class HeroView;

class EnemyGen : public eng::Component {
    LP_COMPONENT(EnemyGen, eng::Component)
  public:
    static constexpr float kArrivedDistance = 0.5f;
    static constexpr float kReleasedBatWakeDistance = 20;

    LP_FIELD(float, m_timeWaiting, = 3);
    LP_FIELD(std::vector<eng::Prototype>, m_BulletEnemy);  // the first is the bat released
    LP_FIELD(eng::Ref<eng::SceneObject>, m_PositionBulletBegin);
    LP_FIELD(float, time, = 0);
    // The object tagged "Player"; its controller is asked through HeroView::on each frame, so
    // a hero that ends reads as none.
    eng::Ref<eng::SceneObject> Player;
    LP_FIELD(float, MoveSpeed, = 4.5f);
    LP_FIELD(eng::LayerMask, enemyMask);
    LP_FIELD(float, MinDist, = 5);
    LP_FIELD(eng::Vec3, pos);
    eng::Ref<eng::Sprite> m_renderer;
    LP_FIELD(bool, isActive, = false);
    LP_FIELD(float, myWidth, = 0);
    LP_FIELD(float, myHeight, = 0);

    void onStart() override;
    void onFrame() override;

    // Whether a wall stands just beyond this side (-1 left, +1 right).
    bool blockedOn(int side) const;

  private:
    HeroView* hero() const;
    void follow(float heroX, float dt);
    void release(float dt);
};

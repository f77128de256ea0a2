#pragma once
// The hero's gun, at the point the shots leave from. It does not count shots itself: the
// interface hides the attack button (the on-screen source of "Fire1") while none are left.

#include "engine/core/core.h"

class BulletManager : public eng::Component {
    LP_COMPONENT(BulletManager, eng::Component)
  public:
    LP_FIELD(eng::Prototype, bulletPrefab);  // the shot copied for each firing
    LP_FIELD(float, attackSpeed, = 0.1f);    // least seconds between two shots
    LP_FIELD(double, coolDown, = 0);         // game time of the earliest next shot

    static inline eng::Ref<BulletManager> instance;

    void onStart() override;
    void Fire();
};

#pragma once
// The generic enemy: no rules of its own. The shared state behaviours on its animator's states
// make it patrol, spot the hero ahead, wind up, charge, bounce off a wall, look around and
// resume its patrol.

#include "game/enemies/Entity.h"

class EnemyCommond : public Entity {
    LP_COMPONENT(EnemyCommond, Entity)
  public:
    void onStart() override;
};

#include "game/hazards/EnemyFire.h"

void EnemyFire::onFrame() {
    // clockwise as the player sees it: the angle falls
    eng::SceneObject& o = object();
    o.setLocalRotation(o.localRotation() - m_speedRotation * eng::gameClock().dt());
}

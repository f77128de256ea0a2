/*
 * Adds a frame-time-scaled step about z to the local rotation each frame.
 */
#include "game/hazards/Rotate.h"

void Rotate::onFrame() {
    eng::SceneObject& o = object();
    o.setLocalRotation(o.localRotation() + rotateDirection.z * speed * eng::gameClock().dt());
}

/*
 * Gives the camera new bounds when a body enters the trigger, preferring the assigned box to the
 * object's own.
 */
#include "game/camera/CameraBoundConfig.h"

#include "game/camera/CameraControllerScript.h"

eng::BoxCollision* CameraBoundConfig::boundsBox() const {
    return box ? box.get() : get<eng::BoxCollision>();
}

void CameraBoundConfig::onTriggerEnter(eng::Collider&) {
    if (CameraControllerScript* cam = CameraControllerScript::instance.get())
        cam->InitCameraBound(boundsBox());
}

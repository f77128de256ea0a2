/*
 * Registers the camera module's components with the engine, one call per class and nothing else,
 * so a new camera component needs its own line here.
 */
#include "game/camera/CameraClasses.h"

#include "game/camera/CameraBoundConfig.h"
#include "game/camera/CameraControllerScript.h"
#include "game/camera/CameraPanAndZoom.h"
#include "game/camera/ParallaxBackground.h"
#include "game/camera/SpriteFixedScreen.h"

namespace game {

void registerCameraClasses() {
    eng::registerComponent<CameraBoundConfig>();
    eng::registerComponent<CameraControllerScript>();
    eng::registerComponent<CameraPanAndZoom>();
    eng::registerComponent<ParallaxBackground>();
    eng::registerComponent<SpriteFixedScreen>();
}

}  // namespace game

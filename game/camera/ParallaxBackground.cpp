/*
 * Shifts a layer by a share of the camera's step since the last frame, then checks each wrapping
 * axis for distance from the camera. onStart stores the camera and its first position, which every
 * later step is measured from.
 */
#include "game/camera/ParallaxBackground.h"

#include <cmath>

#include "engine/render/ortho_camera.h"

void ParallaxBackground::onStart() {
    if (eng::OrthoCamera* cam = eng::OrthoCamera::main()) cameraTransform = &cam->object();
    if (cameraTransform) lastCameraPosition = cameraTransform->position();
}

void ParallaxBackground::onLateFrame() {
    if (!cameraTransform) {
        onStart();  // the camera may come after the layer (a level built before its scene)
        return;
    }
    eng::SceneObject& layer = object();
    eng::Vec3 cam = cameraTransform->position();
    eng::Vec3 delta = cam - lastCameraPosition;
    // With multiplier 0.5, a camera step of 2 moves the layer by 1.
    layer.translate(
        eng::Vec2{delta.x * parallaxEffectMultiplier.x, delta.y * parallaxEffectMultiplier.y});
    lastCameraPosition = cam;

    eng::Vec3 p = layer.position();
    if (infiniteHorizontal && textureUnitSizeX > 0 && std::fabs(cam.x - p.x) >= textureUnitSizeX)
        layer.setPosition(eng::Vec3{cam.x + std::fmod(cam.x - p.x, textureUnitSizeX), p.y, 0});
    p = layer.position();
    if (infiniteVertical && textureUnitSizeY > 0 && std::fabs(cam.y - p.y) >= textureUnitSizeY)
        layer.setPosition(eng::Vec3{p.x, cam.y + std::fmod(cam.y - p.y, textureUnitSizeY), 0});
}

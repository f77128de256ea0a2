/*
 * Registers the camera shake, dotted line and scene fader components with the engine in one call.
 */
#include "engine/effects/effects_classes.h"

#include "engine/effects/camera_shake.h"
#include "engine/effects/dotted_line.h"
#include "engine/effects/scene_fader.h"

namespace eng {

void registerEffectsClasses() {
    registerComponent<CameraShake>();
    registerComponent<DottedLine>();
    registerComponent<SceneFader>();
}

}  // namespace eng

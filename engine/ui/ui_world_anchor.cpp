/*
 * Converts a world point to a canvas offset; when the camera, rect or canvas is missing, the last
 * placement stays.
 */
#include "engine/ui/ui_world_anchor.h"

#include "engine/render/ortho_camera.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_rect.h"

namespace eng {

void UiWorldAnchor::place() {
    OrthoCamera* camera = OrthoCamera::main();
    UiRect* rect = get<UiRect>();
    UiCanvas* canvas = object().getInParent<UiCanvas>();
    if (!camera || !rect || !canvas) return;
    const float scale = canvas->scaleFactor();
    if (scale <= 0) return;
    const Vec2 screen = camera->worldToScreen(worldPosition);
    rect->setAnchor({0, 0});
    // Offsets are in reference pixels: screen x 300 at scale factor 1.5 becomes 200.
    rect->offset = screen * (1.f / scale);
    if (referenceCameraSize > 0 && camera->size > 0) {
        // Reference 10 with camera size 5 doubles the object.
        const float zoom = referenceCameraSize / camera->size;
        object().setLocalScale({zoom, zoom, 1});
    }
}

}  // namespace eng

/*
 * Measures the sprite at scale 1, then sets the scale that makes it match the camera's view once,
 * at start.
 */
#include "game/camera/SpriteFixedScreen.h"

#include "engine/render/ortho_camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"

void SpriteFixedScreen::onStart() {
    eng::Sprite* sprite = get<eng::Sprite>();
    if (!sprite) return;
    // Reset first, or the old scale would count in the measured bounds.
    object().setLocalScale({1, 1, 1});
    eng::DrawItem item;
    eng::WorldRect bounds;
    const eng::OrthoCamera* camera = eng::OrthoCamera::main();
    if (!camera || !sprite->makeItem(item, bounds)) return;
    const float w = bounds.max.x - bounds.min.x;
    const float h = bounds.max.y - bounds.min.y;
    const float s = camera->size;
    const float W = float(eng::Screen::width()), H = float(eng::Screen::height());
    if (w <= 0 || h <= 0 || H <= 0) return;
    // Size 5 at 1920x1080 shows 17.78 by 10 units.
    object().setLocalScale({(2 * s / H) * W / w, 2 * s / h, 1});
}

#include "engine/render/render_classes.h"

#include "engine/render/line_drawer.h"
#include "engine/render/ortho_camera.h"
#include "engine/render/particle_effect.h"
#include "engine/render/sprite.h"

namespace eng {

void registerRenderClasses() {
    registerComponent<LineDrawer>();
    registerComponent<OrthoCamera>();
    registerComponent<ParticleEffect>();
    registerComponent<Sprite>();
}

}  // namespace eng

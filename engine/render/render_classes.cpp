/*
 * Registers the render components and adds a "drawing" section to the state dump, filled from the
 * stats of the back end's last present. The dump callback looks up the runtime and its render
 * system each time it runs, and leaves the section out when either is absent.
 */
#include "engine/render/render_classes.h"

#include <cmath>

#include "engine/debug/state_dump.h"
#include "engine/render/line_drawer.h"
#include "engine/render/ortho_camera.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"

namespace eng {
namespace {

// The last frame's drawing cost in the dump, as the F3 overlay shows it in a window.
bool hookDump() {
    StateDump::addRootExtension([](nlohmann::json& j) {
        if (!Runtime::exists()) return;
        RenderSystem* rs = Runtime::current().system<RenderSystem>();
        if (!rs) return;
        const DrawStats& s = rs->backend().lastStats();
        // Overdraw is rounded to two decimals: 1.234 becomes 123.4, then 123, then 1.23.
        j["drawing"] = {{"backend", rs->backend().name()},
                        {"drawCalls", s.drawCalls},
                        {"items", s.items},
                        {"opaque", s.opaque},
                        {"culled", s.culled},
                        {"hidden", s.hidden},
                        {"cut", s.cut},
                        {"overdraw", std::round(double{s.overdraw} * 100) / 100}};
    });
    return true;
}

}  // namespace

void registerRenderClasses() {
    // A static's initialiser runs once, so a repeated call does not hook the dump twice.
    static const bool hooked = hookDump();
    (void)hooked;
    registerComponent<LineDrawer>();
    registerComponent<OrthoCamera>();
    registerComponent<ParticleEffect>();
    registerComponent<Sprite>();
}

}  // namespace eng

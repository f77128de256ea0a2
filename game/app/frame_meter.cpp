/*
 * Averages what frames cost, over the whole run and over short windows. Each frameDone call feeds
 * both sums; a full window becomes the overlay text and starts again from zero, while the run's
 * sum grows until summary() reads it. A provider registered with the render system draws the text
 * when the collider view is on.
 */
#include "game/app/frame_meter.h"

#include <cstdio>

#include "engine/render/physics_debug_view.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_text.h"

namespace game {
namespace {

constexpr long kOverlayFrames = 60;     // the overlay's averages: about a second
constexpr float kOverlayTextSize = 16;  // pixels a line
constexpr float kOverlayMargin = 8;     // from the window's top-left corner
constexpr int kOverlayOrder = 20000;    // over the interface and the fader

}  // namespace

FrameMeter::FrameMeter(eng::Runtime& rt) : rt_(rt) {
    // The callback holds this, so it must not outlive the meter: the id kept here lets the
    // destructor remove it.
    provider_ = eng::RenderSystem::ensure().addProvider([this](eng::DrawList& list) {
        if (!eng::PhysicsDebugView::enabled() || overlay_.empty()) return;
        eng::UiText label;
        label.text = overlay_;
        label.size = kOverlayTextSize;
        eng::UiSpace space;
        space.rect = {kOverlayMargin, kOverlayMargin, 0, 0};
        label.draw(list, space, kOverlayOrder);
    });
}

FrameMeter::~FrameMeter() {
    if (auto* rs = rt_.system<eng::RenderSystem>()) rs->removeProvider(provider_);
}

void FrameMeter::frameDone(double frameSeconds) {
    const eng::RenderSystem* rs = rt_.system<eng::RenderSystem>();
    const double present = rs ? rs->lastPresentSeconds() : 0;
    const eng::DrawStats stats = rs ? rs->backend().lastStats() : eng::DrawStats{};
    for (Sums* s : {&run_, &second_}) {
        ++s->frames;
        // The measured frame time includes the present, so a 5 ms frame with a 3 ms present counts
        // as 2 ms of own work.
        s->own += frameSeconds - present;
        s->present += present;
        s->drawCalls += stats.drawCalls;
        s->items += stats.items;
        s->overdraw += stats.overdraw;
    }
    // The text changes once per 60 counted frames and stays as it is in between.
    if (second_.frames >= kOverlayFrames) {
        const double n = static_cast<double>(second_.frames);
        char buf[160];
        std::snprintf(buf, sizeof buf,
                      "own %.2f ms  renderer %.2f ms  %.0f draw calls  %.0f items  overdraw %.2f",
                      second_.own * 1000 / n, second_.present * 1000 / n, second_.drawCalls / n,
                      second_.items / n, second_.overdraw / n);
        overlay_ = buf;
        second_ = {};
    }
}

std::string FrameMeter::summary() const {
    // A run that ended before its first frame divides by 1 and prints zeros.
    const double n = run_.frames > 0 ? static_cast<double>(run_.frames) : 1;
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "Frame: %ld frames, own %.3f ms, renderer %.3f ms, %.1f draw calls, %.1f items, "
                  "overdraw %.2f a frame",
                  run_.frames, run_.own * 1000 / n, run_.present * 1000 / n, run_.drawCalls / n,
                  run_.items / n, run_.overdraw / n);
    return buf;
}

}  // namespace game

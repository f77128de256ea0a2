#include "engine/effects/scene_fader.h"

#include <algorithm>

#include "engine/render/screen.h"

namespace eng {
namespace {
// The last frame's real time: a long hitch (loading) does not skip the whole fade.
float frameSeconds() {
    return std::min(gameClock().unscaledDt(), Clock::kMaxFrameStep);
}
}  // namespace

SceneFader* SceneFader::active() {
    if (!Runtime::exists()) return nullptr;
    for (SceneFader* f : runtime().findComponents<SceneFader>())
        if (f->phase_ != Phase::Done && !f->object().destroyed()) return f;
    return nullptr;
}

bool SceneFader::isFading() {
    return active() != nullptr;
}

bool SceneFader::fade(const std::string& scene, Color color, float speed) {
    if (SceneFader* f = active()) {
        log("SceneFader: already fading to '" + f->scene_ + "'; '" + scene + "' ignored");
        return false;
    }
    SceneObject* o = runtime().create("SceneFader");
    o->keepAcrossScenes();
    auto* f = o->add<SceneFader>();
    f->scene_ = scene;
    f->color_ = color;
    // A speed of 0 or less would never finish: take the usual one.
    f->speed_ = speed > 0 ? speed : 1;
    return true;
}

void SceneFader::onFrame() {
    switch (phase_) {
        case Phase::In:
            alpha_ = std::min(1.f, alpha_ + speed_ * frameSeconds());
            if (alpha_ >= 1) {
                phase_ = Phase::Loading;
                runtime().loadScene(scene_);  // at the end of this frame
            }
            break;
        case Phase::Loading:
            // The first frame of the new scene is drawn fully covered; then the way back.
            phase_ = Phase::Out;
            break;
        case Phase::Out:
            alpha_ = std::max(0.f, alpha_ - speed_ * frameSeconds());
            if (alpha_ <= 0) {
                phase_ = Phase::Done;
                runtime().destroy(&object());
            }
            break;
        case Phase::Done:
            break;
    }
}

void SceneFader::draw(DrawList& list) {
    if (alpha_ <= 0) return;
    DrawItem item;
    item.space = DrawSpace::Screen;
    item.layer = SortingLayer::Interface;
    item.order = kOverlayOrder;
    item.center = {Screen::width() * 0.5f, Screen::height() * 0.5f};
    item.size = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    item.tint = color_;
    item.tint.a = color_.a * alpha_;
    list.add(item);
}

}  // namespace eng

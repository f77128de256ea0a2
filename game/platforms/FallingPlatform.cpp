/*
 * Runs a platform's bob and its vanishing cycle. A contact by the hero makes timeCount positive;
 * onFrame then counts it past timeMax and starts the routine that fades the picture and switches
 * the box off and on.
 */
#include "game/platforms/FallingPlatform.h"

#include <cmath>

#include "engine/tween/tween.h"
#include "game/roles/GameNames.h"

void FallingPlatform::onStart() {
    if (!box) box = get<eng::Collider>();
}

void FallingPlatform::onFrame() {
    const float dt = eng::gameClock().dt();
    // bob along the platform's own up
    angle += kBobRate * dt;
    // The sine is a speed, not an offset: summed over time it swings the platform by 2 * 0.6 / 4 =
    // 0.3 units from lowest to highest.
    object().setPosition(object().position2() + object().up() * (std::sin(angle) * kBobSpeed * dt));
    // count from the first touch
    if (timeCount > 0) {
        timeCount += dt;
        if (timeCount > timeMax) {
            timeCount = 0;
            startRoutine(hideAndShow());
        }
    }
}

void FallingPlatform::onContactBegin(const eng::Contact& contact) {
    if (!contact.other) return;
    const int player = eng::Layers::index(game_names::kPlayerLayer);
    eng::SceneObject* other = contact.other->bodyObject();
    if (player < 0 || !other || other->layer() != player) return;
    // A positive amount is what starts the count; touching again while it runs just brings the end
    // one frame nearer.
    timeCount += eng::gameClock().frameDt();
}

eng::Routine FallingPlatform::hideAndShow() {
    if (eng::Sprite* p = picture.get()) eng::Tween::color(*p, {1, 1, 1, 0}, float(kFadeSeconds));
    co_await eng::waitSeconds(kFadeSeconds);
    if (box) box->setEnabled(false);
    co_await eng::waitSeconds(kGoneSeconds);
    if (eng::Sprite* p = picture.get())
        eng::Tween::color(*p, eng::Color::white(), float(kFadeSeconds));
    if (box) box->setEnabled(true);
    co_await eng::waitSeconds(kFadeSeconds);
}

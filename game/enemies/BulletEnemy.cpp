/*
 * Flies a spinning fireball along x until its first contact, then lets the physics body carry it
 * while it spins and fades. onContactBegin sets isDie, which switches onFrame from moving the
 * object to spinning it only. The off-screen test runs in both phases, so a dying fireball can go
 * before its delayed removal.
 */
#include "game/enemies/BulletEnemy.h"

#include "engine/tween/tween.h"
#include "game/enemies/EnemyServices.h"

void BulletEnemy::findRenderer() {
    if (!m_renderer) m_renderer = object().getInChildren<eng::Sprite>(/*includeInactive=*/true);
}

void BulletEnemy::onStart() {
    findRenderer();
    startFrame_ = eng::gameClock().frame();
}

void BulletEnemy::onFrame() {
    const float dt = enemy_services::frameTime();
    // Judged once it has been through a drawing (see BulletEnemyCommond::noteVisibility).
    const bool drawnYet = eng::gameClock().frame() > startFrame_;
    // In its starting frame it counts as active without a drawing; after that, a missing sprite
    // counts as unseen and removes it.
    isActive = !drawnYet || (m_renderer && m_renderer->isVisible());
    if (!isActive) eng::runtime().destroy(&object());
    if (isDie) {
        angle += (fliesTowardPlusX() ? -kDyingSpin : kDyingSpin) * dt;
    } else {
        // The spin is kept in angle and put back below; turning to 0 first keeps the move along
        // world x.
        object().setRotation(0);
        object().translate({(fliesTowardPlusX() ? bulletSpeed : -bulletSpeed) * dt, 0});
        angle += (fliesTowardPlusX() ? -kFlightSpin : kFlightSpin) * dt;
    }
    object().setRotation(angle);
}

void BulletEnemy::onContactBegin(const eng::Contact&) {
    // Its box goes off here, so no second contact follows.
    isDie = true;
    if (auto* body = get<eng::PhysicsBody>()) {
        body->setGravityScale(kDyingGravity);
        // The hop goes against the flight: at speed 9 toward +x, 9 / -7 gives about -1.29.
        const float back = fliesTowardPlusX() ? bulletSpeed / -kBounceBackDivisor
                                              : bulletSpeed / kBounceBackDivisor;
        body->setVelocity({back, kBounceUp});
    }
    if (auto* box = get<eng::BoxCollision>()) box->setEnabled(false);
    // Removal at 0.51 s leaves room for the 0.4 s fade to finish.
    eng::runtime().destroy(&object(), kLifeWhenDying);
    if (eng::Sprite* s = m_renderer.get()) {
        if (!hitFrame.empty()) s->setFrame(s->atlas, hitFrame);
        eng::Tween::color(*s, eng::Color::clear(), kFadeSeconds);
    }
}

void BulletEnemy::Fire() {
    findRenderer();
    std::optional<bool> heroMirrored = enemy_services::heroDrawnMirrored();
    // Without an answer about the hero, direction and mirroring stay as they were.
    if (!heroMirrored) return;
    MY_DIRECTION = *heroMirrored ? Direction::RIGHT : Direction::LEFT;
    if (m_renderer) m_renderer->flipX = *heroMirrored;
}

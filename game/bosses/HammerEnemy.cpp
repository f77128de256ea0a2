/*
 * Flies, spins and ends one thrown hammer. onStart gives the body its velocity once and physics
 * carries it from there, while onFrame only turns the sprite and removes the hammer when it is no
 * longer drawn. The first contact sets isDie, which stops further contacts from counting and slows
 * the spin until the delayed removal.
 */
#include "game/bosses/HammerEnemy.h"

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/enemies/EnemyServices.h"
#include "game/enemies/EnemyTemplate.h"

void HammerEnemy::onStart() {
    if (!m_renderer) m_renderer = enemy_services::spriteOf(object());
    startFrame_ = eng::gameClock().frame();
    InitFire();
}

void HammerEnemy::InitFire() {
    if (auto* body = get<eng::PhysicsBody>())
        body->setVelocity({fliesTowardPlusX() ? kThrow.x : -kThrow.x, kThrow.y});
}

void HammerEnemy::onFrame() {
    const float dt = enemy_services::frameTime();
    // A copy made this frame has not been through a drawing yet: judged from the next one on.
    const bool drawnYet = eng::gameClock().frame() > startFrame_;
    // Without the grace frame a new hammer would be removed before it could be seen. After that
    // frame, a hammer with no sprite counts as off screen.
    isActive = !drawnYet || (m_renderer && m_renderer->isVisible());
    if (!isActive) {
        eng::runtime().destroy(&object());
        return;
    }
    // The body carries it; only the spin is ours.
    object().setRotation(0);
    const float spin = (isDie ? kDyingSpin : kFlightSpin) * dt;
    angle += fliesTowardPlusX() ? -spin : spin;
    object().setRotation(angle);
}

void HammerEnemy::onContactBegin(const eng::Contact& contact) {
    if (isDie) return;
    if (contact.other)
        if (EnemyTemplate* old = contact.other->object().get<EnemyTemplate>()) old->Die();
    isDie = true;
    if (auto* body = get<eng::PhysicsBody>()) {
        body->setGravityScale(kDyingGravity);
        // Against the flight: at bulletSpeed 6 a hammer going toward +x gets about -0.86 sideways.
        body->setVelocity({fliesTowardPlusX() ? bulletSpeed / -kBounceBackDivisor
                                              : bulletSpeed / kBounceBackDivisor,
                           kBounceUp});
    }
    // Off now, so this happens once.
    if (auto* box = get<eng::BoxCollision>()) box->setEnabled(false);
    // The delay equals the fade time, so the hammer goes as it turns clear.
    eng::runtime().destroy(&object(), kLifeWhenDying);
    if (eng::Sprite* s = m_renderer.get()) eng::Tween::color(*s, eng::Color::clear(), kFadeSeconds);
}

void HammerEnemy::Fire() {
    if (!m_renderer) m_renderer = enemy_services::spriteOf(object());
    std::optional<bool> heroMirrored = enemy_services::heroDrawnMirrored();
    if (!heroMirrored) return;
    MY_DIRECTION = *heroMirrored ? Direction::RIGHT : Direction::LEFT;
    if (m_renderer) m_renderer->flipX = *heroMirrored;
}

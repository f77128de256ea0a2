#include "game/player/SimpleBullet.h"

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/player/PlayerMovement.h"
#include "game/roles/TakesGunHits.h"
#include "game/sound/GameClips.h"

void SimpleBullet::findRenderer() {
    if (!m_renderer) m_renderer = object().getInChildren<eng::Sprite>(/*includeInactive=*/true);
}

void SimpleBullet::onStart() {
    findRenderer();
    startFrame_ = eng::gameClock().frame();
}

void SimpleBullet::Fire() {
    PlayerMovement* hero = PlayerMovement::instance.get();
    MY_DIRECTION = (!hero || hero->facingRight) ? Direction::LEFT : Direction::RIGHT;
    findRenderer();
    if (hero && hero->spriteRenderer && m_renderer) m_renderer->flipX = hero->spriteRenderer->flipX;
    fly();
}

void SimpleBullet::fly() {
    // The body carries the shot, so the physics step sees it reach a target (swept, as a fast
    // body) and the hit lands on that very step, not a step later from inside the target.
    const float vx = MY_DIRECTION == Direction::LEFT ? bulletSpeed : -bulletSpeed;
    if (auto* body = get<eng::PhysicsBody>())
        body->setVelocity({vx, 0});
    else
        object().translate({vx * eng::gameClock().frameDt(), 0});
}

void SimpleBullet::onFrame() {
    const float dt = eng::gameClock().frameDt();
    // 1. Visibility is only known once the shot has been through a drawing; a shot made this
    //    frame would otherwise be gone before it was ever seen.
    const bool drawnYet = eng::gameClock().frame() > startFrame_;
    isActive = !drawnYet || (m_renderer && m_renderer->isVisible());
    if (!isActive) eng::runtime().destroy(&object());
    // 2-5.
    const bool towardPlusX = MY_DIRECTION == Direction::LEFT;
    if (!isDie) {
        angle += (towardPlusX ? -kFlightSpin : kFlightSpin) * dt;
        fly();
    } else {
        angle += (towardPlusX ? -kFallSpin : kFallSpin) * dt;
    }
    object().setRotation(angle);
}

void SimpleBullet::onContactBegin(const eng::Contact& contact) {
    if (isDie || !contact.other) return;
    eng::SceneObject& other = contact.other->object();
    // A shot passes through its own shooter (it leaves from inside the hero's reach).
    if (PlayerMovement* hero = PlayerMovement::instance.get())
        if (contact.other->bodyObject() == &hero->object()) return;
    // 1.
    playClip(GameClip::FireCollectBox);
    // 2-3. Whatever takes gun hits there; a boss only through a collider on a child object.
    for (TakesGunHits* target : other.getAll<TakesGunHits>())
        if (!target->onlyThroughChildColliders() || other.parent()) target->takeGunHit();
    // 4.
    isDie = true;
    auto* body = get<eng::PhysicsBody>();
    if (body) body->setGravityScale(kHitGravity);
    if (auto* box = get<eng::BoxCollision>()) box->setEnabled(false);
    const float back = MY_DIRECTION == Direction::LEFT ? bulletSpeed / -kBounceBackDivisor
                                                       : bulletSpeed / kBounceBackDivisor;
    if (body) body->setVelocity({back, kBounceUp});
    // 5.
    eng::runtime().destroy(&object(), kLifeAfterHit);
    if (eng::Sprite* s = m_renderer.get()) eng::Tween::color(*s, eng::Color::clear(), kFadeSeconds);
}

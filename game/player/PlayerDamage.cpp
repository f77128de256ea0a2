// The hero's hits, death, revival and the crush test.

#include <cmath>

#include "engine/physics/queries.h"
#include "engine/render/sprite.h"
#include "game/player/HeroServices.h"
#include "game/player/PlayerEffect.h"
#include "game/player/PlayerMovement.h"
#include "game/progress/score_control.h"
#include "game/roles/GameNames.h"
#include "game/sound/GameClips.h"

namespace {
// A missing PlayerEffect counts as not big, so a hit then kills.
bool heroIsBig() {
    PlayerEffect* e = PlayerEffect::instance.get();
    return e && e->m_isHaveBigEffect;
}
}  // namespace

void PlayerMovement::callbackHurt() {
    // A won level is over for good: nothing can turn it into a game over any more.
    if (hero_services::levelWon()) return;
    hero_services::shakeCamera(*this, kShakeSeconds, kShakeAmount);
    // The size is read before Hurt clears it: one hit costs either the size or the life, not both.
    if (heroIsBig()) {
        startRoutine(Hurt());
        startRoutine(FlashSprite());
        playClip(GameClip::PlayerGetHurt);
    } else {
        startRoutine(FlashSprite());
        Die();
        playClip(GameClip::PlayerDie);
    }
}

// Holds isHurtSplash true for kHurtFirstWait + kHurtSafeSeconds. The big flag is cleared before
// the first wait, so the loss of size takes effect at once. Revise starts this routine too, for
// the same spell after a revival.
eng::Routine PlayerMovement::Hurt() {
    isHurtSplash = true;
    if (heroIsBig()) {
        tweenSize(1.f);
        PlayerEffect::instance->m_isHaveBigEffect = false;
    }
    co_await eng::waitSeconds(kHurtFirstWait);
    co_await eng::waitSeconds(kHurtSafeSeconds);
    isHurtSplash = false;
}

// Blinks for 2 * kFlashCount * kFlashHalfPeriod seconds and ends on white, so the hero is left
// visible. The sprite is fetched again after each wait, as it may be gone by then.
eng::Routine PlayerMovement::FlashSprite() {
    for (int i = 0; i < kFlashCount; ++i) {
        if (eng::Sprite* s = spriteRenderer.get()) s->color = eng::Color::clear();
        co_await eng::waitSeconds(kFlashHalfPeriod);
        if (eng::Sprite* s = spriteRenderer.get()) s->color = eng::Color::white();
        co_await eng::waitSeconds(kFlashHalfPeriod);
    }
}

void PlayerMovement::callBackFlashSprite() {
    startRoutine(FlashSprite());
}

void PlayerMovement::Die() {
    isDie = true;
    dropRequests();  // the stick held at death steers nothing
    // Off before the hop, so that the capsule doesn't stop the body on its way. Revise switches it
    // on again.
    if (eng::CapsuleCollision* c = capsule()) c->setEnabled(false);
    if (rb) rb->setVelocity({0, kDeathHopFactor * jumpForce});
    // This marks the level finished but not won, which is what separates a death from a win in
    // levelWon().
    hero_services::setLevelFinished(true);
    hero_services::showGameOverPanel();
    ScoreControl::values().m_Coin.Save();
    stopMusic();
    playClip(GameClip::Lose);
}

void PlayerMovement::Revise() {
    // Moved first, while the capsule is still off, so that it comes back on at the restored
    // position and not where he died.
    object().setPosition(m_LiveLastPostiotion);
    isDie = false;
    dropRequests();  // from rest: the next frame reads the stick afresh
    if (eng::CapsuleCollision* c = capsule()) c->setEnabled(true);
    if (rb) rb->setVelocity({0, kDeathHopFactor * jumpForce});
    hero_services::setLevelFinished(false);
    hero_services::showPlayPanel();
    startRoutine(Hurt());
    startRoutine(FlashSprite());
    playMusic(GameClip::BG2);
}

// Tells whether solid ground has him squeezed from two opposite sides. Four rays start at the
// edges of his box and point inward, so a hit means ground at or inside that edge. One side alone,
// such as the floor he stands on, is not enough.
bool PlayerMovement::checkcompression() {
    const int groundLayer = eng::Layers::index(game_names::kGroundLayer);
    if (groundLayer < 0) return false;
    const eng::LayerMask ground = eng::LayerMask::of(groundLayer);
    eng::Vec2 size{0, 0};
    if (eng::CapsuleCollision* c = capsule()) {
        eng::Vec3 s = object().lossyScale();
        // A mirrored hero has a negative scale, which would swap the edges: a width of 0.5 at
        // scale -1.2 must give 0.6.
        size = {c->size.x * std::fabs(s.x), c->size.y * std::fabs(s.y)};
    }
    const eng::Vec2 p = object().position2();
    const eng::Vec2 right{1, 0}, up{0, 1};
    const eng::Vec2 ownUp = object().up();
    // One-way boards never squeeze: the hero passes through them.
    auto hits = [&](eng::Vec2 from, eng::Vec2 dir) {
        // All hits are looked at, not just the nearest, because a one-way board may lie in front
        // of solid ground.
        for (const eng::RayHit& h : eng::Physics::raycastAll(from, dir, kCrushRayLength, ground))
            if (!h.collider->oneWay) return true;
        return false;
    };
    // With his centre at x = 5 and a width of 1, this ray starts at 5.5 and runs left.
    const bool fromRight = hits(p + right * (size.x / 2), -right);
    const bool fromLeft = hits(p - right * (size.x / 2), right);
    const bool fromTop = hits(p + up * (size.y / 2), -ownUp);
    const bool fromBottom = hits(p - up * (size.y / 2), ownUp);
    return (fromRight && fromLeft) || (fromTop && fromBottom);
}

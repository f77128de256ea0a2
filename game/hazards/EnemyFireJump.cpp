#include "game/hazards/EnemyFireJump.h"

#include "engine/render/sprite.h"
#include "game/sound/GameClips.h"

void EnemyFireJump::onStart() {
    rd = get<eng::PhysicsBody>();
    restY_ = object().position().y;
    if (rd) leapGravity_ = rd->gravityScale;
    restAtStart();
}

void EnemyFireJump::onFrame() {
    time += eng::gameClock().dt();
    if (time < m_timeWaiting) return;
    time = 0;
    if (!rd) return;
    resting_ = false;
    rd->setGravityScale(leapGravity_);
    rd->setVelocity({0, m_JumpY});
    // only a leap the player can see is heard
    const auto* sprite = object().getInChildren<eng::Sprite>(true);
    if (sprite && sprite->isVisible()) playClip(GameClip::Fire);
}

void EnemyFireJump::onPhysicsStep() {
    // back down at its start: it waits there for the next leap
    if (!resting_ && rd && rd->velocity().y < 0 && object().position().y <= restY_) restAtStart();
}

void EnemyFireJump::restAtStart() {
    resting_ = true;
    if (!rd) return;
    rd->setGravityScale(0);
    rd->setVelocity({0, 0});
    eng::Vec3 p = object().position();
    p.y = restY_;
    object().setPosition(p);
}

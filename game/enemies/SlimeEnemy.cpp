/*
 * Walks a patrol and drops blobs on a timer. The run state picks a random limit, adds up frame
 * time once the visibility wait is over, and calls creatBullet when the limit is reached. The
 * timer lives in the state behaviour, while the blob's prototype and drop point belong to the
 * slime.
 */
#include "game/enemies/SlimeEnemy.h"

#include "engine/core/random.h"
#include "game/enemies/BulletEnemyCommond.h"
#include "game/enemies/EnemyServices.h"
#include "game/enemies/EnemySteps.h"

namespace {
constexpr const char* kSlimeStates[] = {"IsIDE", "IsRun", "IsDie", "IsHit"};
}  // namespace

void SlimeEnemy::onStart() {
    init();
    isActive = false;
    MysetParamAnim("IsRun");
}

void SlimeEnemy::MysetParamAnim(const std::string& namstace) {
    // Clearing the family first leaves a single one of these requests on.
    for (const char* name : kSlimeStates) setAnimBool(name, false);
    setAnimBool(namstace, true);
    setDust(namstace);
}

void SlimeEnemy::creatBullet() {
    const eng::Vec2 at = myParticle ? myParticle->object().position2() : object().position2();
    // The blob is dropped inside the slime's body: it waits to be clear of it.
    if (BulletEnemyCommond* blob = BulletEnemyCommond::spawn(bulletSlime, at)) {
        blob->leaveFrom(object());
        if (auto* trail = dynamic_cast<SlimeBullet*>(blob)) trail->setMaker(*this);
    }
}

void SlimeRunBehaviour::onStateEnter(eng::SpriteAnimator&) {
    // Only the limit is drawn anew: 0.3 s already counted against a limit of 0.6 s means a drop
    // after another 0.3 s.
    maxtimecreateBullet = eng::Random::range(kFirstDropMin, kFirstDropMax);
}

void SlimeRunBehaviour::onStateUpdate(eng::SpriteAnimator& animator) {
    SlimeEnemy* slime = animator.object().get<SlimeEnemy>();
    if (!slime || enemy_steps::waitUntilSeen(*slime)) return;
    enemy_steps::patrolStep(*slime);
    timeCreateBullet += enemy_services::frameTime();
    if (timeCreateBullet < maxtimecreateBullet) return;
    maxtimecreateBullet = eng::Random::range(kDropMin, kDropMax);
    timeCreateBullet = 0;
    slime->creatBullet();
}

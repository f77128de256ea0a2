/*
 * Runs a boss fight from two sides: hits lower the health and end the level, while animator state
 * behaviours choose between idling and jumping. The behaviours hand over by setting triggers when
 * their random timers run out. Health also drives the stage and death triggers, polled each frame.
 */
#include "game/bosses/Boss.h"

#include "engine/core/random.h"
#include "engine/physics/body.h"
#include "game/bosses/BossSteps.h"
#include "game/enemies/EnemyServices.h"
#include "game/roles/GameNames.h"
#include "game/roles/HeroView.h"

void Boss::onStart() {
    anim = enemy_services::animatorOf(object());
}

void Boss::onFrame() {
    // Set again every frame while they hold, so the graph takes them as soon as it may.
    if (heath > kStageTwoHealth || !anim) return;
    anim->setTrigger("stageTwo");
    if (heath <= 0) anim->setTrigger("death");
}

void Boss::GetAttackByGun() {
    if (isDie) return;
    heath -= 1;
    if (HearthBar* bar = healthBar.get()) bar->UpdateHearth(Maxhealth, heath);
    // Setting isDie on the hit that reaches 0 makes later hits return at the top, so the level
    // finishes and the win routine starts once.
    if (heath == 0) {
        isDie = true;
        if (anim) anim->setTrigger("DIE");
        boss_steps::finishLevel();
        startRoutine(waitingWinPannel());
    }
}

eng::Routine Boss::waitingWinPannel() {
    co_await eng::waitSeconds(boss_steps::kWinPanelDelay);
    boss_steps::winLevel();
}

// ---- state behaviours

void BossJumpBattleintroBehavior::onStateEnter(eng::SpriteAnimator& animator) {
    rand = eng::Random::range(0, 2);
    animator.setTrigger(rand == 1 ? "jump" : "idle");
}

void BossJumpBattleIdleBehavior::onStateEnter(eng::SpriteAnimator&) {
    timer = eng::Random::range(minTime, maxTime);
}

void BossJumpBattleIdleBehavior::onStateUpdate(eng::SpriteAnimator& animator) {
    // The timer is tested before it is lowered, so the jump is triggered on the update after it
    // runs out, and again on each further update in this state.
    if (timer <= 0)
        animator.setTrigger("jump");
    else
        timer -= enemy_services::frameTime();
}

void BossJumpBattleJumpBehavior::onStateEnter(eng::SpriteAnimator&) {
    playerPos = eng::runtime().findWithTag(game_names::kHeroTag);
    // Without an object tagged as the hero, the current hero's body is the target; with neither,
    // the boss jumps without gliding.
    if (!playerPos)
        if (HeroView* hero = HeroView::current(); hero && hero->body())
            playerPos = &hero->body()->object();
    timer = eng::Random::range(minTime, maxTime);
}

void BossJumpBattleJumpBehavior::onStateUpdate(eng::SpriteAnimator& animator) {
    if (timer <= 0)
        animator.setTrigger("idle");
    else
        timer -= enemy_services::frameTime();
    // Sideways only: the target keeps the boss's own height.
    if (eng::SceneObject* hero = playerPos.get())
        boss_steps::glideToward(object(), {hero->position().x, object().position().y},
                                speed * enemy_services::frameTime());
}

void BossJumpBattleDeathBehavior::onStateEnter(eng::SpriteAnimator&) {
    boss = get<Boss>();
    if (boss) boss->isDie = true;
}

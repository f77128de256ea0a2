/*
 * Runs the fire-and-hammer fight as a loop between the boss component and the behaviours on its
 * animator states. IdleBehavior waits and sets a trigger, the attack behaviours glide the boss,
 * and BossClipCueBehaviour calls AttackFire or AttackHammer at a point of the clip; those count
 * throws and set "IDE" to ask for idle again. Gun hits take another path: the last one sets "DIE"
 * and starts the win routine, while a REMOVE cue calls Die. The component holds what the
 * behaviours share: isActive, isDie and the throw counters.
 */
#include "game/bosses/EnemyBoss.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "game/bosses/BossSteps.h"
#include "game/bosses/HammerEnemy.h"
#include "game/enemies/BulletEnemy.h"
#include "game/enemies/EnemyServices.h"
#include "game/sound/SoundEngine.h"
#include "game/ui/HearthBar.h"

void EnemyBoss::Init() {
    countFire = 0;
    countHammer = 0;
    if (!m_renderer) m_renderer = enemy_services::spriteOf(object());
    if (!anim) anim = enemy_services::animatorOf(object());
    body_ = get<eng::PhysicsBody>();
}

void EnemyBoss::onFrame() {
    // Asleep until first seen: the fight starts when the arena comes into view.
    if (!isActive) {
        // Nothing here clears isActive again, so leaving the screen later does not put the boss
        // back to sleep.
        isActive = enemy_services::isDrawnByCamera(m_renderer.get());
        return;
    }
    ChangeDirection();
}

void EnemyBoss::ChangeDirection() {
    std::optional<eng::Vec2> hero = boss_steps::heroPosition();
    if (!hero) return;
    const float x = object().position().x;
    if (MY_DIRECTION == Direction::LEFT && x < hero->x) {
        object().setLocalScale({-1, 1, 1});
        MY_DIRECTION = Direction::RIGHT;
    } else if (MY_DIRECTION == Direction::RIGHT && x > hero->x) {
        object().setLocalScale({1, 1, 1});
        MY_DIRECTION = Direction::LEFT;
    }
}

void EnemyBoss::playOwn(const eng::SoundClip& clip) {
    SoundEngine* sound = SoundEngine::getInstance();
    eng::SoundSource* source = m_EnemyBossSound ? m_EnemyBossSound->m_AudioSource.get() : nullptr;
    if (sound) sound->PlayOneShot(source, clip);
}

void EnemyBoss::AttackFire() {
    if (m_EnemyBossSound) playOwn(m_EnemyBossSound->m_SoundAttackFire);
    if (m_BulletEnemy1 && m_PostionFire1) {
        eng::SceneObject* copy =
            eng::runtime().instantiate(*m_BulletEnemy1.object, m_PostionFire1->position2());
        if (copy) {
            copy->setLocalScale(kFireballScale);
            if (auto* ball = copy->get<BulletEnemy>()) ball->MY_DIRECTION = throwDirection();
        }
    }
    // Counted even when no fireball could be made, so an unset prototype or fire point still lets
    // the attack end. With countFireMax at 3, the third cue asks for idle.
    countFire += 1;
    if (countFire >= countFireMax && anim) anim->setTrigger("IDE");
}

void EnemyBoss::AttackHammer() {
    countHammer += 1;
    if (m_EnemyBossSound) playOwn(m_EnemyBossSound->m_SoundAttackHammer);
    if (m_BulletEnemy2 && m_PostionFire2) {
        eng::SceneObject* copy =
            eng::runtime().instantiate(*m_BulletEnemy2.object, m_PostionFire2->position2());
        if (copy) {
            copy->setLocalScale(kHammerScale);
            // HammerEnemy::onStart turns MY_DIRECTION into the throw's velocity, so the direction
            // must be set before that runs. A boss facing RIGHT passes LEFT, which flies toward
            // +x.
            if (auto* hammer = copy->get<HammerEnemy>()) hammer->MY_DIRECTION = throwDirection();
        }
    }
    if (countHammer >= countHammerMax && anim) anim->setTrigger("IDE");
}

void EnemyBoss::GetAttackByGun() {
    // Also keeps the win routine from being started a second time by shots that land after the
    // killing one.
    if (isDie) return;
    heath -= 1;
    if (HearthBar* bar = HearthBar::instance.get()) bar->UpdateHearth(Maxhealth, heath);
    // At 0 or below: a boss placed with no health left still falls to its first hit rather
    // than taking shots for ever (the level checker refuses such a boss as well).
    if (heath <= 0) {
        isDie = true;
        if (anim) anim->setTrigger("DIE");
        boss_steps::finishLevel();
        startRoutine(waitingWinPannel());
    }
}

eng::Routine EnemyBoss::waitingWinPannel() {
    // Noted before the wait so that Die, when a cue calls it in the meantime, can tell how long
    // the boss must still exist.
    winAt_ = enemy_services::gameTime() + boss_steps::kWinPanelDelay;
    co_await eng::waitSeconds(boss_steps::kWinPanelDelay);
    boss_steps::winLevel();
    winAt_ = -1;
}

void EnemyBoss::Die() {
    if (m_EnemyBossSound) playOwn(m_EnemyBossSound->m_SoundDie);
    isDie = true;
    if (auto* box = get<eng::BoxCollision>()) box->setEnabled(false);
    if (body_) body_->setVelocity({body_->velocity().x, kDeathHop});
    // The win routine is ours: the boss stays until it has run.
    double after = kRemoveAfterDeath;
    // Die called 1 s after the killing shot finds 2 s left and removes the boss after 2.1 s;
    // called 2 s after it, 1.1 s is less than the usual 2 s, which then stands. The extra 0.1 s
    // lets the routine finish first.
    if (winAt_ >= 0) after = std::max(after, winAt_ - enemy_services::gameTime() + 0.1);
    eng::runtime().destroy(&object(), after);
}

// ---- idle

void IdleBehavior::onStateEnter(eng::SpriteAnimator&) {
    timer = eng::Random::range(minTime, maxTime);
    eng::SceneObject* named = eng::runtime().find(EnemyBoss::kObjectName);
    enemyBoss = named ? named->get<EnemyBoss>() : nullptr;
}

void IdleBehavior::onStateUpdate(eng::SpriteAnimator& animator) {
    if (!enemyBoss || !enemyBoss->isActive) return;
    // Reached only once the boss is active, so the opening pause is counted from when it was first
    // seen, not from entering the state.
    if (timer > 0) {
        timer -= enemy_services::frameTime();
        return;
    }
    switch (NextState) {
        case 0:
            animator.setTrigger("JUMP");
            NextState = 1;
            timer = 0;
            break;
        case 1:
            animator.setTrigger("ATTACK");
            NextState = 2;
            // Matters only if idle is updated again before the graph leaves it: 1 holds the next
            // request back for a second, while the 0 after a jump does not. Entering idle anew
            // draws a fresh pause over either value.
            timer = 1;
            break;
        case 2:
            animator.setTrigger("ATTACK_HAMMER");
            NextState = 0;
            timer = 1;
            break;
        default:
            break;
    }
}

// ---- attacks

void AttackFireBehavior::onStateEnter(eng::SpriteAnimator& animator) {
    if (std::optional<eng::Vec2> hero = boss_steps::heroPosition())
        playerPos = {*hero, 0};
    else
        playerPos = object().position();
    // A request left over from the last attack must not end this one.
    animator.resetTrigger("IDE");
}

void AttackFireBehavior::onStateUpdate(eng::SpriteAnimator&) {
    boss_steps::glideToward(object(), playerPos.xy(), speed * enemy_services::frameTime());
}

void AttackFireBehavior::onStateExit(eng::SpriteAnimator&) {
    // Without this the count would carry into the next visit: with a maximum of 3, its first throw
    // would be the fourth and end the attack at once. The virtual call lets the hammer attack
    // reuse the glide and clear its own counter.
    if (EnemyBoss* boss = get<EnemyBoss>()) resetCount(*boss);
}

// ---- clip cues

void BossClipCueBehaviour::onStateEnter(eng::SpriteAnimator&) {
    passed_ = 0;
}

void BossClipCueBehaviour::onStateUpdate(eng::SpriteAnimator& animator) {
    // Cue k is due once the clip has played k + atClipTime times; a clip that does not loop
    // plays once, so it cues once.
    const eng::AnimationGraph* graph = animator.graphData();
    // With no graph or an unknown state this is -1, which is treated as looping below.
    const int state = graph ? graph->findState(animator.currentState()) : -1;
    const bool loops = state < 0 || graph->states[state].loop;
    if (!loops && passed_ > 0) return;
    // With atClipTime 0.5 the cues fall due at 0.5, 1.5 and 2.5 plays. One update gives at most
    // one cue, so a long frame that passes two leaves the second to the next update.
    if (animator.normalizedTime() < passed_ + atClipTime) return;
    ++passed_;
    EnemyBoss* boss = get<EnemyBoss>();
    if (!boss) return;
    switch (cue) {
        case BossCue::THROW_FIRE:
            boss->AttackFire();
            break;
        case BossCue::THROW_HAMMER:
            boss->AttackHammer();
            break;
        case BossCue::REMOVE:
            boss->Die();
            break;
    }
}

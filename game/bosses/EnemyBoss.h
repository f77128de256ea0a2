#pragma once
// The fire-and-hammer boss. It turns to face the hero and, driven by its animator's states,
// rotates through a jump, a fire attack (fireballs, BulletEnemy) and a hammer attack (thrown
// hammers, HammerEnemy), gliding toward where the hero stood when each attack began. It cannot
// be stomped: its touch hurts the hero, and only the hero's gun shots cost it health, one point
// each. At 0 the level is over and, 3 s later, won.
//
// Content: the boss object is named "EnemyBoss" (the idle state finds it by that name, and a
// boss of another name stands still), lies on the "Enemy" layer, carries the box collider and
// sits under a parent object (a shot counts only through a collider whose object has one).
// Its art faces left: LEFT is drawn with horizontal scale 1, RIGHT with -1.
//
// The throws are cued by the attack clips (BossClipCueBehaviour in its graph), not by the
// states' logic; each cue throws one fireball or one hammer.

#include "engine/animator/animator.h"
#include "engine/animator/state_behaviour.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/core/enum_names.h"
#include "engine/physics/body.h"
#include "engine/render/sprite.h"
#include "game/roles/Direction.h"
#include "game/roles/HurtsHeroOnTouch.h"
#include "game/roles/TakesGunHits.h"

// The boss's own audio source and clips; no logic of its own.
class EnemyBossSound : public eng::Component {
    LP_COMPONENT(EnemyBossSound, eng::Component)
  public:
    LP_FIELD(eng::Ref<eng::SoundSource>, m_AudioSource);
    LP_FIELD(eng::SoundClip, m_SoundAttackFire);
    LP_FIELD(eng::SoundClip, m_SoundAttackHammer);
    LP_FIELD(eng::SoundClip, m_SoundDie);
};

class EnemyBoss : public eng::Component, public HurtsHeroOnTouch, public TakesGunHits {
    LP_COMPONENT(EnemyBoss, eng::Component)
  public:
    static constexpr const char* kObjectName = "EnemyBoss";
    static constexpr eng::Vec3 kFireballScale{4, 4, 2};
    static constexpr eng::Vec3 kHammerScale{2, 2, 2};
    static constexpr float kDeathHop = 4.f;
    static constexpr double kRemoveAfterDeath = 2.0;

    LP_FIELD(Direction, MY_DIRECTION, = Direction::LEFT);
    LP_FIELD(bool, isActive, = false);  // its sprite has been on screen: the fight is on
    LP_FIELD(eng::Ref<eng::Sprite>, m_renderer);
    LP_FIELD(bool, isDie, = false);
    LP_FIELD(eng::Ref<eng::SpriteAnimator>, anim);
    LP_FIELD(int, Maxhealth, = 10);
    LP_FIELD(int, heath, = 10);
    LP_FIELD(int, countFireMax, = 1);
    LP_FIELD(int, countHammerMax, = 1);
    LP_FIELD(int, countFire, = 0);
    LP_FIELD(int, countHammer, = 0);
    LP_FIELD(eng::Ref<eng::SceneObject>, m_PostionFire1);  // where fireballs are made
    LP_FIELD(eng::Ref<eng::SceneObject>, m_PostionFire2);  // where hammers are made
    LP_FIELD(eng::Prototype, m_BulletEnemy1);              // the fireball
    LP_FIELD(eng::Prototype, m_BulletEnemy2);              // the hammer
    LP_FIELD(eng::Ref<EnemyBossSound>, m_EnemyBossSound);

    void onStart() override { Init(); }
    void Init();
    void onFrame() override;

    // One throw each; the attack clips' cues call them.
    void AttackFire();
    void AttackHammer();
    // Turns toward the hero (equal x changes nothing); also during attacks and after death.
    void ChangeDirection();
    // Removes the boss: its die sound, the box off, a hop, gone 2 s later (never before its
    // win is given, which is the boss's own routine).
    virtual void Die();
    // One gun hit.
    void GetAttackByGun();

    // ---- roles
    void takeGunHit() override { GetAttackByGun(); }
    bool onlyThroughChildColliders() const override { return true; }
    bool harmsHeroNow() const override { return !isDie; }

  private:
    eng::Routine waitingWinPannel();
    void playOwn(const eng::SoundClip& clip);
    // The direction a throw of ours flies: toward the side the boss faces.
    Direction throwDirection() const {
        return MY_DIRECTION == Direction::RIGHT ? Direction::LEFT : Direction::RIGHT;
    }
    eng::Ref<eng::PhysicsBody> body_;
    double winAt_ = -1;  // game time the win is due; < 0: no win under way
};

// The idle state ("IDE"): after a random pause, asks for the next move of the rotation.
class IdleBehavior : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(IdleBehavior)
  public:
    LP_STATE_FIELD(float, timer, = 0.f);
    LP_STATE_FIELD(float, minTime, = 1.f);
    LP_STATE_FIELD(float, maxTime, = 2.f);
    // 0 jump, 1 fire attack, 2 hammer attack; kept between visits.
    LP_STATE_FIELD(int, NextState, = 0);

    void onStateEnter(eng::SpriteAnimator& animator) override;
    void onStateUpdate(eng::SpriteAnimator& animator) override;

  private:
    eng::Ref<EnemyBoss> enemyBoss;
};

// The fire attack ("ATTACK") and the hammer attack ("ATTACK_HAMMER"): the boss glides toward
// where the hero stood as the attack began; leaving resets that attack's throw count.
class AttackFireBehavior : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(AttackFireBehavior)
  public:
    LP_STATE_FIELD(float, speed, = 2.f);
    eng::Vec3 playerPos;

    void onStateEnter(eng::SpriteAnimator& animator) override;
    void onStateUpdate(eng::SpriteAnimator& animator) override;
    void onStateExit(eng::SpriteAnimator& animator) override;

  protected:
    virtual void resetCount(EnemyBoss& boss) { boss.countFire = 0; }
};

class AttackHammerBehavior : public AttackFireBehavior {
    LP_STATE_BEHAVIOUR(AttackHammerBehavior, AttackFireBehavior)

  protected:
    void resetCount(EnemyBoss& boss) override { boss.countHammer = 0; }
};

// What a cue in a boss's clip does.
enum class BossCue { THROW_FIRE = 0, THROW_HAMMER = 1, REMOVE = 2 };
LP_ENUM_NAMES(BossCue, "THROW_FIRE", "THROW_HAMMER", "REMOVE");

// A cue at a point of the state's clip: each time the clip passes `atClipTime` (a fraction of
// one play; a looping clip passes it once a loop), the boss on this object throws or is removed.
class BossClipCueBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(BossClipCueBehaviour)
  public:
    LP_STATE_FIELD(BossCue, cue, = BossCue::THROW_FIRE);
    LP_STATE_FIELD(float, atClipTime, = 0.5f);

    void onStateEnter(eng::SpriteAnimator& animator) override;
    void onStateUpdate(eng::SpriteAnimator& animator) override;

  private:
    int passed_ = 0;  // cues given in this visit
};

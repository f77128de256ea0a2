/*
 * Runs the pig as a loop between its health and its animation states. A stomp lowers health and
 * asks for the hurt state, whose behaviour reads the health left and picks the next animation; the
 * run behaviour reads it again each update for speed and pauses.
 */
#include "game/enemies/AngryPigEnemy.h"

#include "game/enemies/EnemyServices.h"
#include "game/enemies/EnemySteps.h"
#include "game/sound/GameClips.h"

namespace {
constexpr const char* kFamily[] = {"IsIDE1", "IsIDE2", "IsRun1", "IsRun2",
                                   "IsDie",  "IsHit1", "IsHit"};

AngryPigEnemy* pigOf(eng::SpriteAnimator& animator) {
    return animator.object().get<AngryPigEnemy>();
}
}  // namespace

void AngryPigEnemy::onStart() {
    init();
    isActive = false;
    MysetParamAnim("IsRun1");
}

void AngryPigEnemy::MysetParamAnim(const std::string& namstace) {
    // Clearing the whole family first leaves one flag on, so two states are not requested
    // together.
    for (const char* name : kFamily) setAnimBool(name, false);
    setAnimBool(namstace, true);
    setDust(namstace);
}

void AngryPigEnemy::setDust(const std::string& namstace) {
    if (myParticle) myParticle->setPlaying(namstace == "IsRun1" || namstace == "IsRun2");
}

int AngryPigEnemy::getAndSetAttack(int dame, bool isCollitionTop, bool, bool isStarEffet) {
    // A star kills whatever `dame` is, and is tested first so the side of contact does not matter.
    if (isStarEffet) {
        currentHealth = 0;
        Die();
        playClip(GameClip::EnemyGetDameFromStarEffect);
        return kHarmless;
    }
    // Contact from elsewhere than the top costs the pig no health.
    if (!isCollitionTop) return kHurtsHero;
    playClip(GameClip::JumpHeadEnemy);
    getAttack(dame);
    return kStompLanded;
}

void AngryPigEnemy::getAttack(int dame) {
    // From health 2, a hit of 1 leaves 1 and asks for the hurt state; a hit of 2 goes straight to
    // Die.
    currentHealth -= dame;
    if (currentHealth <= 0)
        Die();
    else
        MysetParamAnim("IsHit1");
}

void AngryPigRunBehaviour::onStateUpdate(eng::SpriteAnimator& animator) {
    AngryPigEnemy* pig = pigOf(animator);
    if (!pig || enemy_steps::waitUntilSeen(*pig)) return;
    pig->DoChecks();
    // An exact match: at health 3 the pig would count as angry and run at double speed.
    const bool calm = pig->currentHealth == AngryPigEnemy::kCalmHealth;
    // it always turns at ledges: IsFallGround plays no part
    if (pig->isDetectingWall || !pig->isDectectingLedge || pig->isDetectingTrap) {
        pig->Flip();
        if (calm) pig->MysetParamAnim("IsIDE1");
    }
    // Facing is read after the possible Flip above, so a turn counts in the same update.
    enemy_steps::moveAlongRight(*pig, pig->data().Speed * float(pig->facingDirection) *
                                          (calm ? 1 : AngryPigEnemy::kAngryFactor));
}

void AngryPigIDEBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    // The pause lasts until the graph lets this lead back to the walk.
    if (AngryPigEnemy* pig = pigOf(animator)) pig->MysetParamAnim("IsRun1");
}

void AngryPigHitBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    AngryPigEnemy* pig = pigOf(animator);
    if (!pig) return;
    pig->MysetParamAnim(pig->currentHealth == AngryPigEnemy::kAngryHealth ? "IsRun2" : "IsDie");
}

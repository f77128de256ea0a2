/*
 * Patrols until a shot freezes the turtle, then lets later shots kill it. getAttack sets isFreeze
 * and asks for the hurt state, whose entry asks for the frozen one. isFreeze lives in the turtle
 * and is not cleared here, so it decides how each later shot is treated. Touches go through
 * getAndSetAttack instead, where only the star effect kills.
 */
#include "game/enemies/TurtleEnemy.h"

#include "game/enemies/EnemyServices.h"
#include "game/enemies/EnemySteps.h"
#include "game/sound/GameClips.h"

namespace {
constexpr const char* kFamily[] = {"IsIDE",     "IsRun", "IsAttack",    "IsDie",
                                   "IsHitWall", "IsHit", "IsFindEnemy", "IsWaitingAttack",
                                   "IsFreeze",  "IsRoll"};

TurtleEnemy* turtleOf(eng::SpriteAnimator& animator) {
    return animator.object().get<TurtleEnemy>();
}
}  // namespace

void TurtleEnemy::onStart() {
    init();
    isActive = false;
    MysetParamAnim("IsRun");
}

void TurtleEnemy::MysetParamAnim(const std::string& namstace) {
    // The requested boolean goes on last, after the whole family is off, or the clearing would
    // undo it.
    for (const char* name : kFamily) setAnimBool(name, false);
    setAnimBool(namstace, true);
    setDust(namstace);
}

int TurtleEnemy::getAndSetAttack(int, bool, bool, bool isStarEffet) {
    if (!isStarEffet) return kHurtsHero;  // from above too: its shell hurts a stomping hero
    playClip(GameClip::EnemyGetDameFromStarEffect);
    currentHealth = 0;
    Die();
    return kHarmless;
}

void TurtleEnemy::getAttack(int dame) {
    currentHealth -= dame;
    // With health 2 and shots of 1, the first leaves 1 and freezes, and the second leaves 0 and
    // kills. With health 1 the second shot still does the killing, at -1.
    if (!isFreeze) {
        // The first shot only freezes it, even one that took its last health.
        isFreeze = true;
        MysetParamAnim("IsHit");
        return;
    }
    if (currentHealth <= 0) Die();
}

void TurtleRunBehaviour::onStateUpdate(eng::SpriteAnimator& animator) {
    TurtleEnemy* turtle = turtleOf(animator);
    if (!turtle || enemy_steps::waitUntilSeen(*turtle)) return;
    enemy_steps::patrolStep(*turtle);
}

void TurtleHitBehaviour::onStateEnter(eng::SpriteAnimator& animator) {
    TurtleEnemy* turtle = turtleOf(animator);
    if (!turtle) return;
    // Set here as well, so entering the hurt state freezes the turtle even when no shot led to it.
    turtle->isFreeze = true;
    turtle->MysetParamAnim("IsFreeze");
}

void TurtleRollBehaviour::onStateUpdate(eng::SpriteAnimator& animator) {
    TurtleEnemy* turtle = turtleOf(animator);
    if (!turtle) return;
    turtle->DoChecks();
    // One combined test, so a wall and a trap met together cause a single turn.
    if (turtle->isDetectingWall || turtle->isDetectingTrap) turtle->Flip();
    enemy_steps::moveAlongRight(
        *turtle, turtle->data().Speed * float(turtle->facingDirection) * TurtleEnemy::kRollFactor);
}

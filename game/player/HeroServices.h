#pragma once
// Where the hero reaches services of other modules: sounds, the camera shake, the in-level
// interface, the level referee, and the operations of classes built on top of the hero
// (bosses, enemy projectiles). Each is one small function, so the hero's code reads the same
// whichever module serves it, and a missing service is skipped in one place.
//
// The older hazards, the bosses and the enemy projectiles are found by class name through the
// field registry: they live in modules that depend on the hero, so the hero cannot name their
// types. A class that the hero must call (not just read) names that operation here once:
//
//     hero_services::defineOperation("Boss", "GetAttackByGun",
//                                    [](eng::Component& c) {
//                                    static_cast<Boss&>(c).GetAttackByGun(); });

#include <functional>
#include <string>

#include "engine/core/core.h"

namespace eng {
class ParticleEffect;
}  // namespace eng

namespace hero_services {

// The sound service's clips that the hero plays (named after its clip fields).
enum class Clip {
    Jump1,           // _soundJump1
    JumpOnGround,    // _soundJumpOnGround
    PlayerGetHurt,   // _soundPlayerGetHurt
    PlayerDie,       // _soundPlayerDie
    Lose,            // _soundLose
    Fire,            // _soundFire
    FireCollectBox,  // _soundFireCollectBox
};
void playOneShot(Clip clip);
// The running level's music (_soundBG2), looped from its beginning.
void playLevelMusic();
void stopMusic();

// Shakes what the main camera shows (never its position) for `seconds`, by up to `amount`
// world units, on a routine owned by `owner`.
void shakeCamera(eng::Component& owner, float seconds, float amount);

// Starts or stops a particle effect; restarting a trail that already runs would cut its
// rhythm, so only edges act. Null effects are skipped.
void setEffectPlaying(eng::ParticleEffect* effect, bool playing);
// A burst from the start, even when one is still out.
void playBurst(eng::ParticleEffect* effect);

// ---- the level referee (MyGameManager.m_isGameFinish); without a referee: not finished.
bool levelFinished();
void setLevelFinished(bool finished);
// Over and won / over and not won (a time-out, a death zone, a death).
bool levelWon();
bool levelLost();

// ---- the in-level interface; each is skipped without one.
void showGameOverPanel();  // delayed reveal, revival buttons refreshed
void showPlayPanel();
void showCoins(int coins);
void showGun(int shots);

// ---- classes the hero knows by name only
// The live component of the named class (or a subclass) on the object; null when the class is
// not part of the game or the object has none.
eng::Component* componentNamed(const eng::SceneObject& object, const std::string& className);
// Its `isDie` field; false when it has none.
bool isDead(const eng::Component& component);
using Operation = std::function<void(eng::Component&)>;
void defineOperation(const std::string& className, const std::string& operation, Operation fn);
// Runs the operation the component's class (or its nearest base) defined; false when none did.
bool callOperation(eng::Component& component, const std::string& operation);

}  // namespace hero_services

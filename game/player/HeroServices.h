#pragma once
// Where the hero reaches services of the modules below it: the camera shake, the in-level
// interface and the level referee. Each is one small function, so the hero's code reads the
// same whichever module serves it, and a missing service is skipped in one place. Sounds are
// played from the clip table (game/sound/GameClips.h); what hurts the hero and what its shots
// damage are found by their roles (game/roles).

#include "engine/core/core.h"

namespace hero_services {

// Shakes what the main camera shows (never its position) for `seconds`, by up to `amount`
// world units, on a routine owned by `owner`.
void shakeCamera(eng::Component& owner, float seconds, float amount);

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

}  // namespace hero_services

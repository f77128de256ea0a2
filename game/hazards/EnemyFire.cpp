#include "game/hazards/EnemyFire.h"

#include <cmath>

#include "engine/render/sprite.h"
#include "game/sound/GameClips.h"

void EnemyFire::onFrame() {
    // clockwise as the player sees it: the angle falls
    eng::SceneObject& o = object();
    const float turn = m_speedRotation * eng::gameClock().dt();
    o.setLocalRotation(o.localRotation() - turn);
    turnedSinceRoar_ += std::fabs(turn);
    if (turnedSinceRoar_ < kDegreesPerRoar) return;
    turnedSinceRoar_ = std::fmod(turnedSinceRoar_, kDegreesPerRoar);
    // only a bar the player can see is heard
    for (const eng::Sprite* sprite : o.getAllInChildren<eng::Sprite>()) {
        if (sprite->isVisible()) {
            playClip(GameClip::FireBar);
            return;
        }
    }
}

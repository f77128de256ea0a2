/*
 * Toggles the wind object and the matching animation each time the timer passes TimerFanOnOff.
 * isOFFState holds the phase now showing, and blowing() reports its inverse.
 */
#include "game/platforms/FanWind.h"

void FanWind::onStart() {
    anim = get<eng::SpriteAnimator>();
    isOFFState = true;
    if (anim) anim->play("FanWindIDE");
    if (winEffect) winEffect->setActive(false);
}

void FanWind::onFrame() {
    time += eng::gameClock().dt();
    if (time <= TimerFanOnOff) return;
    if (isOFFState) {
        if (winEffect) winEffect->setActive(true);
        if (anim) anim->play("FanWindOn");
    } else {
        if (winEffect) winEffect->setActive(false);
        if (anim) anim->play("FanWindIDE");
    }
    time = 0;
    isOFFState = !isOFFState;
}

/*
 * Registers the sound service and the sound switch's toggle control as engine components.
 */
#include "game/sound/SoundClasses.h"

#include "game/sound/SoundEngine.h"
#include "game/sound/SoundOptionControl.h"

namespace game {

void registerSoundClasses() {
    eng::registerComponent<SoundEngine>();
    eng::registerComponent<SoundOptionControl>();
}

}  // namespace game

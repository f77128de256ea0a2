/*
 * Registers the sound source component and both state dump extensions in one call.
 */
#include "engine/audio/audio_classes.h"

#include "engine/audio/audio_source.h"

namespace eng {

void registerAudioClasses() {
    addAudioDump();
    addSoundSourceDump();
    registerComponent<SoundSource>();
}

}  // namespace eng

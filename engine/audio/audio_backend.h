#pragma once
// What plays the sound: a real device or nothing. Voices are numbered; 0 means "not started".
// A voice that ended, was stopped or lost its channel reads as not playing.

#include <string>

#include "engine/audio/audio_clip.h"

namespace eng {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // Reads the clip's length (samples wait for its first play). False when the file cannot be
    // read.
    virtual bool load(ClipData& clip) = 0;
    // Starts one play of the clip (looped forever when `loop`), at volume 0..1.
    virtual int play(ClipData& clip, bool loop, float volume) = 0;
    virtual void stop(int voice) = 0;
    virtual bool playing(int voice) const = 0;
    virtual void setVolume(int voice, float volume) = 0;
    virtual void stopAll() = 0;
    // Holds every voice where it is (the window is minimised) and lets them go on.
    virtual void setPaused(bool paused) { (void)paused; }
};

}  // namespace eng

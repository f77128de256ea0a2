#pragma once
// The sound service of the engine: which back end plays (a device, or silence), the clips of
// the built content, and the record of what was started, for the simulator's dump
// ("sounds": every sound started so far as {frame, clip, source}; "soundsThisFrame": the clip
// names of the current frame).
//
// Until openDevice() succeeds, everything plays on the silent back end: tests and the
// simulator never touch a device, and a phone without one runs the game muted. Sound never
// depends on the game's time scale: pausing the game does not pause or stretch sounds.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"

namespace eng {

class Audio {
  public:
    // Opens the sound device (SDL mixer). Without one, logs one line and keeps the silent back
    // end; returns whether a device plays. LEAPLING_AUDIO=null in the environment skips the
    // device on purpose.
    static bool openDevice();
    // Goes back to the silent back end, on its own clock when given (tests).
    static void useSilentBackend(std::function<double()> now = {});
    // Closes the device before the platform shuts SDL down.
    static void shutdown();
    static AudioBackend& backend();
    static bool hasDevice();
    // Pauses and resumes everything playing (the game's window minimised and restored).
    static void setPaused(bool paused);

    // The clip "<assets>/sound/<name>.wav", loaded once. A missing file logs one line and gives
    // a clip that reads as false.
    static SoundClip clip(const std::string& name);
    static void forgetClips();

    // The record of started sounds, named as the player of each chose (a clip name, or the
    // name the game knows the sound by).
    // `source` names the object that played it (empty when not known).
    static void notePlayed(std::string_view name, std::string_view source = {});
    static const std::vector<std::string>& played();
    static std::vector<std::string> playedThisFrame();
    static void clearRecord();
    // The running list keeps the newest this many names.
    static constexpr size_t kRecordLimit = 10000;
};

}  // namespace eng

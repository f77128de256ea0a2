/*
 * Imitates playback with a table of start times instead of a device. Loading reads the clip's
 * length, play stores that length with the current time, and playing() compares the two against
 * the clock.
 */
#include "engine/audio/null_audio_backend.h"

#include "engine/core/runtime.h"

namespace eng {

NullAudioBackend::NullAudioBackend(std::function<double()> now) : now_(std::move(now)) {
    if (!now_)
        now_ = [] { return Runtime::exists() ? Runtime::current().clock().realTime() : 0.0; };
}

bool NullAudioBackend::load(ClipData& clip) {
    double s = wavSeconds(clip.path);
    if (s < 0) return false;
    clip.seconds = s;
    return true;
}

// Voice numbers count up from 1 and are not reused after a voice ends, so an old number cannot
// name a newer sound.
int NullAudioBackend::play(ClipData& clip, bool loop, float) {
    // Ended voices are forgotten here, so the table stays as small as what is sounding.
    std::erase_if(voices_, [this](const auto& v) { return !playing(v.first); });
    int id = next_++;
    voices_[id] = Voice{now_(), clip.seconds, loop};
    return id;
}

void NullAudioBackend::stop(int voice) {
    voices_.erase(voice);
}

bool NullAudioBackend::playing(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const Voice& v = it->second;
    // A 2 second clip started at 10 plays until the clock reads 12, where it counts as ended; a
    // loop ends only by stop or stopAll.
    return v.loop || now_() < v.start + v.seconds;
}

void NullAudioBackend::setVolume(int, float) {}

}  // namespace eng

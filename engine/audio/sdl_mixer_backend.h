#pragma once
// The device back end on SDL mixer: every voice is a mixer channel. A channel remembers which
// voice it plays, so a voice whose channel was taken by a later sound reads as ended.
//
// Memory: a clip's samples are decoded on its first play, not when it is named, and a long
// clip (the music) is never decoded whole: it streams from its file on the mixer's music
// channel, one at a time. A second long clip while one streams is decoded as an effect.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace eng {

class SdlMixerBackend : public AudioBackend {
  public:
    // Clips at least this long stream from their files.
    static constexpr double kStreamSeconds = 5;

    // Opens the default device; nullptr (and the reason in `error`) when there is none.
    static std::unique_ptr<SdlMixerBackend> open(std::string* error);
    ~SdlMixerBackend() override;

    const char* name() const override { return "sdl_mixer"; }
    bool load(ClipData& clip) override;
    int play(ClipData& clip, bool loop, float volume) override;
    void stop(int voice) override;
    bool playing(int voice) const override;
    void setVolume(int voice, float volume) override;
    void stopAll() override;
    void setPaused(bool paused) override;

    // The voice on the music channel (0: none), for tests.
    int streamingVoice() const { return musicVoice_; }

  private:
    SdlMixerBackend() = default;
    int channelOf(int voice) const;
    int playStream(ClipData& clip, bool loop, float volume);

    std::vector<int> channelVoice_;  // per channel: the voice it was last given
    int musicVoice_ = 0;             // the voice streaming on the music channel
    int next_ = 1;
};

}  // namespace eng

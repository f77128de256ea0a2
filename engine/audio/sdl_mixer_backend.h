#pragma once
// The device back end on SDL mixer: every voice is a mixer channel. A channel remembers which
// voice it plays, so a voice whose channel was taken by a later sound reads as ended.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace eng {

class SdlMixerBackend : public AudioBackend {
  public:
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

  private:
    SdlMixerBackend() = default;
    int channelOf(int voice) const;

    std::vector<int> channelVoice_;  // per channel: the voice it was last given
    int next_ = 1;
};

}  // namespace eng

#pragma once
// The silent back end: no device, but every voice lasts as long as its clip would, counted in
// real time (the game clock's unscaled time), so "is it still playing?" answers as with sound
// and pausing the game does not stretch a sound.

#include <functional>
#include <map>

#include "engine/audio/audio_backend.h"

namespace eng {

class NullAudioBackend : public AudioBackend {
  public:
    // The clock the voices run on; by default the runtime's real time.
    explicit NullAudioBackend(std::function<double()> now = {});

    const char* name() const override { return "null"; }
    bool load(ClipData& clip) override;
    int play(ClipData& clip, bool loop, float volume) override;
    void stop(int voice) override;
    bool playing(int voice) const override;
    void setVolume(int voice, float volume) override;
    void stopAll() override { voices_.clear(); }

  private:
    struct Voice {
        double start = 0, seconds = 0;
        bool loop = false;
    };
    std::function<double()> now_;
    std::map<int, Voice> voices_;
    int next_ = 1;
};

}  // namespace eng

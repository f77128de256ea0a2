#pragma once
// A component that plays clips at its object: one main sound (`play`, looped when `loop` is
// set: music), and any number of one-shots layered over it (`playOneShot`: a new effect never
// cuts the earlier ones). `volume` and `mute` apply at once to everything the source plays,
// also when the fields are written directly. Disabling or destroying the source stops it.
//
// Every started sound goes into the record of Audio (audio.h) under the clip's name, or under
// the label the caller gives.

#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace eng {

class SoundSource : public Component {
    LP_COMPONENT(SoundSource, Component)
  public:
    LP_FIELD(SoundClip, clip);
    LP_FIELD(float, volume, = 1);
    LP_FIELD(bool, loop, = false);
    LP_FIELD(bool, mute, = false);
    LP_FIELD(bool, playOnStart, = false);

    // Starts `clip` from its beginning, replacing the main sound. Nothing without a clip.
    void play() { play({}); }
    void play(std::string_view label);
    // One play of `c` at volume x `volumeScale`, over whatever this source is playing.
    void playOneShot(const SoundClip& c, float volumeScale = 1, std::string_view label = {});
    // Stops the main sound and the one-shots.
    void stop();
    // The main sound or a one-shot is sounding.
    bool isPlaying() const;
    bool mainPlaying() const;
    int oneShotsPlaying() const;

    void setVolume(float v);
    void setMute(bool m);

    void onStart() override;
    void onFrame() override;
    void onDisable() override { stop(); }
    void onDestroy() override { stop(); }

  private:
    float level(float scale) const { return mute ? 0.f : volume * scale; }
    void applyLevels();

    int main_ = 0;
    struct OneShot {
        int voice;
        float scale;
    };
    std::vector<OneShot> oneShots_;
    float appliedVolume_ = 1;
    bool appliedMute_ = false;
};

}  // namespace eng

/*
 * Turns a source's fields into back end voices: one number for the main sound and a list for the
 * one-shots. Playing asks the current back end for a voice at the level worked out from volume,
 * mute and scale, then notes the sound in Audio's record. Later volume or mute changes are pushed
 * to the held voices by applyLevels, either from the setters or from onFrame when it sees that the
 * fields differ from the applied values.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_classes.h"
#include "engine/debug/state_dump.h"

namespace eng {
namespace {
bool hookSourceDump() {
    StateDump::addObjectExtension([](const SceneObject& o, nlohmann::json& j) {
        // Objects without a SoundSource get no "audio" entry in the dump.
        auto* s = o.get<SoundSource>();
        if (s) j["audio"] = {{"playing", s->mainPlaying()}, {"oneShots", s->oneShotsPlaying()}};
    });
    return true;
}
}  // namespace

// Once per program, from the module's registration function.
void addSoundSourceDump() {
    static const bool hooked = hookSourceDump();
    (void)hooked;
}

void SoundSource::play(std::string_view label) {
    AudioBackend& b = Audio::backend();
    if (main_) b.stop(main_);
    // Cleared before the clip check, so playing with no clip still ends the old main sound and
    // leaves no stale voice number.
    main_ = 0;
    if (!clip) return;
    main_ = b.play(*clip.data, loop, level(1));
    appliedVolume_ = volume;
    appliedMute_ = mute;
    Audio::notePlayed(label.empty() ? std::string_view(clip.name) : label, object().name());
}

void SoundSource::playOneShot(const SoundClip& c, float volumeScale, std::string_view label) {
    if (!c) return;
    AudioBackend& b = Audio::backend();
    // Ended voices are pruned on each new one-shot, which keeps the list from growing over a long
    // session.
    std::erase_if(oneShots_, [&b](const OneShot& s) { return !b.playing(s.voice); });
    // Voice 0 means the play did not start, so it is not kept. The scale is stored because later
    // volume changes need it: volume 0.5 with scale 0.5 gives 0.25, and raising volume to 1 gives
    // 0.5.
    if (int v = b.play(*c.data, false, level(volumeScale))) oneShots_.push_back({v, volumeScale});
    Audio::notePlayed(label.empty() ? std::string_view(c.name) : label, object().name());
}

void SoundSource::stop() {
    AudioBackend& b = Audio::backend();
    if (main_) b.stop(main_);
    main_ = 0;
    for (const OneShot& s : oneShots_) b.stop(s.voice);
    oneShots_.clear();
}

bool SoundSource::mainPlaying() const {
    return main_ && Audio::backend().playing(main_);
}

int SoundSource::oneShotsPlaying() const {
    int n = 0;
    for (const OneShot& s : oneShots_) n += Audio::backend().playing(s.voice) ? 1 : 0;
    return n;
}

bool SoundSource::isPlaying() const {
    return mainPlaying() || oneShotsPlaying() > 0;
}

void SoundSource::setVolume(float v) {
    volume = v;
    applyLevels();
}

void SoundSource::setMute(bool m) {
    mute = m;
    applyLevels();
}

void SoundSource::applyLevels() {
    AudioBackend& b = Audio::backend();
    if (main_) b.setVolume(main_, level(1));
    for (const OneShot& s : oneShots_) b.setVolume(s.voice, level(s.scale));
    appliedVolume_ = volume;
    appliedMute_ = mute;
}

void SoundSource::onStart() {
    if (playOnStart) play();
}

void SoundSource::onFrame() {
    // Fields written directly (content tweaks, game code) take effect within the frame.
    if (volume != appliedVolume_ || mute != appliedMute_) applyLevels();
}

}  // namespace eng

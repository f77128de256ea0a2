/*
 * Plays clips through SDL mixer, either decoded on an effect channel or streamed on the single
 * music channel. play() chooses the path by length and falls back to decoding when the stream is
 * busy or cannot start. Both paths draw voice numbers from one counter, and the other methods
 * first compare a voice with musicVoice_, then look it up in channelVoice_. Clips must give up
 * their device data before the back end is destroyed, because its destructor closes the mixer.
 */
#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/core/content_file.h"

namespace eng {
namespace {
constexpr int kStartChannels = 24;
constexpr int kMaxChannels = 96;

// Rounds to the nearest step of the mixer's 0..128 scale after clamping: 0.3 becomes 38.9 and then
// 38, and 1 gives exactly 128.
int mixVolume(float v) {
    return static_cast<int>(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f);
}

// What the device made of a clip: its decoded samples, its open stream, or both.
struct DeviceClip {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    DeviceClip() = default;
    DeviceClip(const DeviceClip&) = delete;
    DeviceClip& operator=(const DeviceClip&) = delete;
    ~DeviceClip() {
        if (music) Mix_FreeMusic(music);  // halts it first when it plays
        if (chunk) Mix_FreeChunk(chunk);
    }
};

DeviceClip& deviceClip(ClipData& clip) {
    // The shared_ptr<void> still remembers how to destroy a DeviceClip, so resetting `native`
    // elsewhere runs the destructor above.
    if (!clip.native) clip.native = std::make_shared<DeviceClip>();
    return *static_cast<DeviceClip*>(clip.native.get());
}
}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (error) *error = Mix_GetError();
        // Balances the successful SDL_InitSubSystem, since no object exists yet whose destructor
        // would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerBackend> b(new SdlMixerBackend());
    // Sized by what the mixer really allocated, so that a channel number is always a valid index
    // into the table.
    b->channelVoice_.assign(Mix_AllocateChannels(kStartChannels), 0);
    return b;
}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::load(ClipData& clip) {
    // Only the length now: the samples wait for the first play.
    const double seconds = wavSeconds(clip.path);
    if (seconds < 0) return false;
    clip.seconds = seconds;
    return true;
}

int SdlMixerBackend::playStream(ClipData& clip, bool loop, float volume) {
    DeviceClip& d = deviceClip(clip);
    if (!d.music) {
        SDL_RWops* in = openContentFile(clip.path);
        d.music = in ? Mix_LoadMUS_RW(in, /*freesrc=*/1) : nullptr;
        if (!d.music) return 0;
    }
    Mix_VolumeMusic(mixVolume(volume));  // before it starts: no loud first buffer
    // The count differs from Mix_PlayChannel's: here 1 means one play, while there 0 does, as it
    // counts repeats.
    if (Mix_PlayMusic(d.music, loop ? -1 : 1) != 0) return 0;
    musicVoice_ = next_++;
    return musicVoice_;
}

int SdlMixerBackend::play(ClipData& clip, bool loop, float volume) {
    // A stream that ends by itself leaves its number in musicVoice_, so the mixer is asked as
    // well.
    const bool musicFree = !musicVoice_ || !Mix_PlayingMusic();
    if (clip.seconds >= kStreamSeconds && musicFree)
        if (int voice = playStream(clip, loop, volume)) return voice;
    DeviceClip& d = deviceClip(clip);
    if (!d.chunk) {
        SDL_RWops* in = openContentFile(clip.path);
        d.chunk = in ? Mix_LoadWAV_RW(in, /*freesrc=*/1) : nullptr;
        if (!d.chunk) return 0;
    }
    int channel = Mix_PlayChannel(-1, d.chunk, loop ? -1 : 0);
    // The table doubles from 24 to 48 to 96 channels; when those are all busy too, the play
    // returns 0.
    if (channel < 0 && static_cast<int>(channelVoice_.size()) < kMaxChannels) {
        // Every channel busy: a burst of effects; grow rather than drop the newest sound.
        channelVoice_.resize(Mix_AllocateChannels(static_cast<int>(channelVoice_.size()) * 2), 0);
        channel = Mix_PlayChannel(-1, d.chunk, loop ? -1 : 0);
    }
    if (channel < 0) return 0;
    // A channel keeps the volume of its previous sound, so it is set for each play.
    Mix_Volume(channel, mixVolume(volume));
    int voice = next_++;
    channelVoice_[channel] = voice;
    return voice;
}

int SdlMixerBackend::channelOf(int voice) const {
    // Idle channels hold 0 in the table, so looking up voice 0 would otherwise find one of them.
    if (voice <= 0) return -1;
    auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
    return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

void SdlMixerBackend::stop(int voice) {
    if (voice > 0 && voice == musicVoice_) {
        Mix_HaltMusic();
        musicVoice_ = 0;
        return;
    }
    // A voice whose channel was given to a later sound is no longer found, so stopping it leaves
    // the newer sound alone.
    int ch = channelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channelVoice_[ch] = 0;
}

bool SdlMixerBackend::playing(int voice) const {
    if (voice > 0 && voice == musicVoice_) return Mix_PlayingMusic() != 0;
    int ch = channelOf(voice);
    // The table entry outlasts a sound that ended by itself, hence the question to the mixer.
    // Paused channels count as playing there.
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlMixerBackend::setVolume(int voice, float volume) {
    if (voice > 0 && voice == musicVoice_)
        Mix_VolumeMusic(mixVolume(volume));
    else if (int ch = channelOf(voice); ch >= 0)
        Mix_Volume(ch, mixVolume(volume));
}

void SdlMixerBackend::setPaused(bool paused) {
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

void SdlMixerBackend::stopAll() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    musicVoice_ = 0;
    std::fill(channelVoice_.begin(), channelVoice_.end(), 0);
}

}  // namespace eng

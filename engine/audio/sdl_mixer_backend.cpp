#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/core/content_file.h"

namespace eng {
namespace {
constexpr int kStartChannels = 24;
constexpr int kMaxChannels = 96;

int mixVolume(float v) {
    return static_cast<int>(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (error) *error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerBackend> b(new SdlMixerBackend());
    b->channelVoice_.assign(Mix_AllocateChannels(kStartChannels), 0);
    return b;
}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::load(ClipData& clip) {
    SDL_RWops* in = openContentFile(clip.path);
    Mix_Chunk* chunk = in ? Mix_LoadWAV_RW(in, /*freesrc=*/1) : nullptr;
    if (!chunk) return false;
    clip.native =
        std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    double bytesPerSecond = double(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    clip.seconds = bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0;
    return true;
}

int SdlMixerBackend::play(ClipData& clip, bool loop, float volume) {
    if (!clip.native && !load(clip)) return 0;
    auto* chunk = static_cast<Mix_Chunk*>(clip.native.get());
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && static_cast<int>(channelVoice_.size()) < kMaxChannels) {
        // Every channel busy: a burst of effects; grow rather than drop the newest sound.
        channelVoice_.resize(Mix_AllocateChannels(static_cast<int>(channelVoice_.size()) * 2), 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0) return 0;
    Mix_Volume(channel, mixVolume(volume));
    int voice = next_++;
    channelVoice_[channel] = voice;
    return voice;
}

int SdlMixerBackend::channelOf(int voice) const {
    if (voice <= 0) return -1;
    auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
    return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

void SdlMixerBackend::stop(int voice) {
    int ch = channelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channelVoice_[ch] = 0;
}

bool SdlMixerBackend::playing(int voice) const {
    int ch = channelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlMixerBackend::setVolume(int voice, float volume) {
    if (int ch = channelOf(voice); ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

void SdlMixerBackend::setPaused(bool paused) {
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

void SdlMixerBackend::stopAll() {
    Mix_HaltChannel(-1);
    std::fill(channelVoice_.begin(), channelVoice_.end(), 0);
}

}  // namespace eng

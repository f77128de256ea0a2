/*
 * Renders voices to samples, packs samples as a WAV file and converts note names to Hz. For each
 * sample renderVoice works out the pitch, asks the oscillator for a level at the current phase,
 * scales it by volume and envelope, and adds it to the mix. Oscillator state lives in
 * renderVoice's locals, so voices do not affect one another. After mixing, toPcm makes integers of
 * the floats and writeWav stores the bytes that wavBytes lays out.
 */
#include "tools/sfxc/synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <numbers>

namespace sfxc {
namespace {

constexpr float kMinRamp = 0.002f;  // shortest attack/release: an instant edge would click
constexpr int kA4Midi = 69;
constexpr float kA4Hz = 440.0f;

float envelopeAt(const Envelope& env, float t, float gate) {
    const float attack = std::max(env.attack, kMinRamp);
    const float release = std::max(env.release, kMinRamp);
    auto held = [&](float at) {
        if (at < attack) return at / attack;
        if (env.decay > 0.0f && at < attack + env.decay)
            return 1.0f - (1.0f - env.sustain) * (at - attack) / env.decay;
        return env.sustain;
    };
    if (t < gate) return held(t);
    // The release fades from the level reached when the gate closed, so a note cut short in its
    // attack does not jump. With the default envelope and a gate of 0.1 s, the level at 0.125 s is
    // 0.7 * 0.5 = 0.35.
    const float level = held(gate);
    return std::max(0.0f, level * (1.0f - (t - gate) / release));
}

// Phase runs from 0 up to 1 over one period and the result stays within -1..1. Only noise uses the
// three references, which the caller must keep from sample to sample.
float oscillator(Wave wave, float phase, float duty, std::uint32_t& noise, float& noiseValue,
                 float& lastPhase) {
    switch (wave) {
        case Wave::Square:
            return phase < duty ? 1.0f : -1.0f;
        case Wave::Triangle:
            return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
        case Wave::Saw:
            return 2.0f * phase - 1.0f;
        case Wave::Noise:
            // A new random level each period: the pitch sets how coarse the hiss sounds.
            if (phase < lastPhase) {
                // A xorshift step: a non-zero state never becomes 0, but a zero one would stay 0,
                // so the seed must not be 0.
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                noiseValue = static_cast<float>(noise & 0xffff) / 32767.5f - 1.0f;
            }
            lastPhase = phase;
            return noiseValue;
    }
    return 0.0f;
}

}  // namespace

void renderVoice(const Voice& v, std::vector<float>& mix, bool wrap) {
    if (mix.empty()) return;
    const float sr = static_cast<float>(kSampleRate);
    const long first = std::lround(v.start * sr);
    const long count = std::lround(v.duration() * sr);
    const long size = static_cast<long>(mix.size());
    float phase = 0.0f, lastPhase = 0.0f, noiseValue = 0.0f;
    // The same seed for each voice makes noise come out identical on every run.
    std::uint32_t noise = 0x9e3779b9u;
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        // The double modulo also brings negative positions into range: with size 100, -3 becomes
        // 97. A voice longer than the loop wraps repeatedly and adds onto itself.
        if (wrap)
            at = ((at % size) + size) % size;
        else if (at < 0 || at >= size)
            continue;
        const float t = static_cast<float>(i) / sr;
        float freq = v.freq;
        if (v.slideTo > 0.0f) {
            // Without a slide time the slide lasts the whole gate; once k reaches 1 the pitch
            // stays at slideTo. Halfway from 440 to 880 Hz it is about 622, not 660.
            const float span = v.slideTime > 0.0f ? v.slideTime : v.length;
            const float k = std::min(1.0f, t / std::max(span, 1e-4f));
            freq = v.freq * std::pow(v.slideTo / v.freq, k);  // even in pitch, not in Hz
        }
        float semis = 0.0f;
        // With steps of 0.05 s and offsets 0 4 7, t = 0.12 picks index 2, 7 semitones; at 0.16 the
        // cycle is back at 0.
        if (!v.arp.empty() && v.arpStep > 0.0f)
            semis += static_cast<float>(v.arp[static_cast<size_t>(t / v.arpStep) % v.arp.size()]);
        if (v.vibratoRate > 0.0f)
            semis +=
                v.vibratoDepth * std::sin(2.0f * std::numbers::pi_v<float> * v.vibratoRate * t);
        freq *= std::pow(2.0f, semis / 12.0f);
        const float s = oscillator(v.wave, phase, v.duty, noise, noiseValue, lastPhase);
        mix[static_cast<size_t>(at)] += s * v.volume * envelopeAt(v.env, t, v.length);
        // Phase is accumulated, not computed from t, so a changing pitch bends the wave without a
        // jump.
        phase += freq / sr;
        phase -= std::floor(phase);
    }
}

std::vector<std::int16_t> toPcm(const std::vector<float>& mix) {
    std::vector<std::int16_t> pcm(mix.size());
    // Clamping comes first because a louder mix would not fit in 16 bits; full scale is 32767
    // either way.
    for (size_t i = 0; i < mix.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(mix[i], -1.0f, 1.0f) * 32767.0f));
    return pcm;
}

std::vector<std::uint8_t> wavBytes(const std::vector<std::int16_t>& pcm) {
    constexpr std::uint16_t kChannels = 1, kBits = 16;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);  // the header is 44 bytes
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(s[i]));
    };
    // Bytes go out lowest first, as WAV requires, whatever the host's byte order.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    text("RIFF");
    // Counts what follows this field: 100 samples are 200 data bytes, so 236 here and 244 for the
    // file.
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(kChannels);
    u32(kSampleRate);
    u32(kSampleRate * kChannels * kBits / 8);
    u16(kChannels * kBits / 8);
    u16(kBits);
    text("data");
    u32(dataBytes);
    for (std::int16_t s : pcm) u16(static_cast<std::uint16_t>(s));
    return out;
}

// Binary mode keeps newline-valued bytes from being translated on some platforms.
bool writeWav(const std::string& path, const std::vector<std::int16_t>& pcm) {
    const auto bytes = wavBytes(pcm);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

float noteFrequency(const std::string& name) {
    static constexpr int kSemitoneOf[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) return 0.0f;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return 0.0f;
    int semitone = kSemitoneOf[letter - 'A'];
    size_t at = 1;
    if (name[at] == '#')
        semitone += 1, ++at;
    else if (name[at] == 'b')
        semitone -= 1, ++at;
    // A letter without an octave, such as "C#", is no note.
    if (at >= name.size()) return 0.0f;
    const std::string octaveText = name.substr(at);
    if (!std::all_of(octaveText.begin(), octaveText.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return 0.0f;
    // Octaves start at C: A4 is 5 * 12 + 9 = 69, giving 440 Hz, and Cb4 is 60 - 1 = 59, the same
    // as B3.
    const int midi = (std::stoi(octaveText) + 1) * 12 + semitone;
    return kA4Hz * std::pow(2.0f, static_cast<float>(midi - kA4Midi) / 12.0f);
}

}  // namespace sfxc

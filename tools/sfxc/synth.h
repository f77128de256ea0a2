#pragma once
// A small chiptune synthesiser: one voice is an oscillator (square, triangle, saw, noise) under
// an attack-decay-sustain-release envelope, with an optional pitch slide, arpeggio and vibrato.
// Voices are mixed into a float buffer at 44.1 kHz and written as 16-bit mono WAV.

#include <cstdint>
#include <string>
#include <vector>

namespace sfxc {

inline constexpr int kSampleRate = 44100;

enum class Wave { Square, Triangle, Saw, Noise };

struct Envelope {
    float attack = 0.005f;  // seconds from silence to full volume
    float decay = 0.05f;    // seconds from full volume down to the sustain level
    float sustain = 0.7f;   // level (0..1) held until the gate closes
    float release = 0.05f;  // seconds from the gate closing to silence
};

struct Voice {
    Wave wave = Wave::Square;
    float duty = 0.5f;     // square only: fraction of the period that is high
    float volume = 0.5f;   // peak amplitude, 0..1
    float start = 0.0f;    // seconds from the start of the clip
    float length = 0.1f;   // gate time in seconds; the release follows it
    float freq = 440.0f;   // Hz at the start
    float slideTo = 0.0f;  // Hz reached after slideTime; 0 keeps the pitch
    float slideTime = 0.0f;
    std::vector<int> arp;  // semitone offsets cycled every arpStep seconds
    float arpStep = 0.05f;
    float vibratoRate = 0.0f;   // Hz
    float vibratoDepth = 0.0f;  // semitones
    Envelope env;

    // Seconds from the voice's start until it is silent again.
    float duration() const { return length + env.release; }
};

// Adds the voice into mix. With wrap, samples past the end continue at the start of the
// buffer, so a loop's last notes ring into its first ones and the seam does not click.
void renderVoice(const Voice& voice, std::vector<float>& mix, bool wrap);

// Clamps to -1..1 and converts to 16-bit samples.
std::vector<std::int16_t> toPcm(const std::vector<float>& mix);
std::vector<std::uint8_t> wavBytes(const std::vector<std::int16_t>& pcm);
bool writeWav(const std::string& path, const std::vector<std::int16_t>& pcm);

// Frequency in Hz of a note name such as "A4", "C#5" or "Eb3"; 0 when it is not one.
float noteFrequency(const std::string& name);

}  // namespace sfxc

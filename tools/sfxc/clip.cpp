/*
 * Turns source text into a Clip, and a Clip into float samples. Both parsers append errors to the
 * caller's list and go on to the next line, so one run reports several faults; the clip they
 * return then may be incomplete, and the caller has to compare the error count before rendering
 * it. An effect's voices come straight from its lines, while music first collects step tokens per
 * track and then makes one voice per note. renderClip allocates one buffer of sampleCount samples
 * and has renderVoice add each voice to it.
 */
#include "tools/sfxc/clip.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace sfxc {

size_t Clip::sampleCount() const {
    float seconds = loopSeconds;
    // An effect starts from 0 and takes the latest voice end: start 0.1, length 0.2 and release
    // 0.05 give 0.35 s, or 15435 samples. A loop skips this, so a tail past its end cannot
    // lengthen it.
    if (!isLoop())
        for (const auto& v : voices) seconds = std::max(seconds, v.start + v.duration());
    return static_cast<size_t>(std::lround(seconds * static_cast<float>(kSampleRate)));
}

std::vector<float> renderClip(const Clip& clip) {
    std::vector<float> mix(clip.sampleCount(), 0.0f);
    // Voices simply add up and the sum may pass 1; toPcm clamps it later.
    for (const auto& v : clip.voices) renderVoice(v, mix, clip.isLoop());
    return mix;
}

namespace {

// Holds references, so the file name and error list must outlive it. The parse loops raise line
// before reading each line, which makes the first one 1.
struct Reader {
    const std::string& file;
    std::vector<std::string>& errors;
    int line = 0;
    void error(const std::string& message) {
        errors.push_back(file + ":" + std::to_string(line) + ": " + message);
    }
};

bool parseWave(const std::string& word, Wave& out) {
    if (word == "square")
        out = Wave::Square;
    else if (word == "triangle")
        out = Wave::Triangle;
    else if (word == "saw")
        out = Wave::Saw;
    else if (word == "noise")
        out = Wave::Noise;
    else
        return false;
    return true;
}

// A frequency is Hz ("988") or a note name ("B5").
bool parseFreq(const std::string& word, float& out) {
    // Notes are tried first; a number such as "988" starts with no note letter, so noteFrequency
    // gives 0 and it is read as Hz.
    if (float note = noteFrequency(word); note > 0.0f) return out = note, true;
    std::istringstream in(word);
    return static_cast<bool>(in >> out) && out > 0.0f;
}

// The voice settings shared by both formats; false when `key` is not one of them.
bool voiceSetting(const std::string& key, std::istringstream& words, Voice& v, Reader& r) {
    auto number = [&](float& out) {
        if (!(words >> out)) r.error(key + " needs a number");
    };
    if (key == "duty")
        number(v.duty);
    else if (key == "volume")
        number(v.volume);
    else if (key == "attack")
        number(v.env.attack);
    else if (key == "decay")
        number(v.env.decay);
    else if (key == "sustain")
        number(v.env.sustain);
    else if (key == "release")
        number(v.env.release);
    else if (key == "vibrato") {
        if (!(words >> v.vibratoRate >> v.vibratoDepth)) r.error("vibrato needs rate depth");
    } else if (key == "arp") {
        int semi;
        // A second arp replaces the first. "arp 0.05 0 4 7" sets a 0.05 s step and three offsets.
        // Reading offsets ends by failing the stream, so on a track line, where settings share one
        // stream, arp has to come last.
        v.arp.clear();
        if (!(words >> v.arpStep)) r.error("arp needs step seconds then semitones");
        while (words >> semi) v.arp.push_back(semi);
    } else
        return false;
    return true;
}

}  // namespace

Clip parseEffect(const std::string& text, const std::string& file,
                 std::vector<std::string>& errors) {
    Clip clip;
    Reader r{file, errors};
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        ++r.line;
        std::istringstream words(line);
        std::string key;
        if (!(words >> key) || key[0] == '#') continue;
        if (key == "voice") {
            std::string wave;
            Voice v;
            words >> wave;
            if (!parseWave(wave, v.wave)) r.error("unknown wave '" + wave + "'");
            // The voice is added even when its wave is unknown, so the settings below it still
            // have a voice and raise no misleading errors.
            clip.voices.push_back(v);
            continue;
        }
        if (clip.voices.empty()) {
            r.error("'" + key + "' before the first voice line");
            continue;
        }
        Voice& v = clip.voices.back();
        std::string word;
        // True means the key was recognised, even if its value was bad and has been reported.
        if (voiceSetting(key, words, v, r)) continue;
        if (key == "start")
            words >> v.start;
        else if (key == "length")
            words >> v.length;
        else if (key == "freq") {
            if (!(words >> word) || !parseFreq(word, v.freq)) r.error("freq needs Hz or a note");
        } else if (key == "slide") {
            if (!(words >> word) || !parseFreq(word, v.slideTo))
                r.error("slide needs Hz or a note");
            // The time is optional; left at 0, renderVoice spreads the slide over the voice's
            // length.
            words >> v.slideTime;
        } else
            r.error("unknown setting '" + key + "'");
    }
    if (clip.voices.empty()) errors.push_back(file + ": has no voice");
    return clip;
}

Clip parseMusic(const std::string& text, const std::string& file,
                std::vector<std::string>& errors) {
    Clip clip;
    Reader r{file, errors};
    float tempo = 120.0f;  // beats per minute
    int stepsPerBeat = 4;
    struct Track {
        Voice sound;
        std::vector<std::string> steps;
    };
    // Notes stay as tokens until all lines are read, because tempo and steps may come after them
    // and the loop's length depends on the longest track.
    std::vector<Track> tracks;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        ++r.line;
        std::istringstream words(line);
        std::string key;
        if (!(words >> key) || key[0] == '#') continue;
        if (key == "tempo")
            words >> tempo;
        else if (key == "steps")
            words >> stepsPerBeat;
        else if (key == "track") {
            Track t;
            std::string name, wave;
            words >> name >> wave;
            if (!parseWave(wave, t.sound.wave)) r.error("unknown wave '" + wave + "'");
            std::string setting;
            while (words >> setting)
                if (!voiceSetting(setting, words, t.sound, r))
                    r.error("unknown setting '" + setting + "'");
            tracks.push_back(t);
        } else if (key == "notes" || key == "repeat") {
            if (tracks.empty()) {
                r.error("'" + key + "' before the first track");
                continue;
            }
            auto& steps = tracks.back().steps;
            if (key == "repeat") {
                int times = 0;
                words >> times;
                // The copy is needed because a vector cannot insert a range of itself. Repeat
                // covers all the track's steps so far, earlier repeats included: 16 steps with
                // "repeat 4" become 64, while 0 or 1 changes nothing.
                const auto once = steps;
                for (int i = 1; i < times; ++i) steps.insert(steps.end(), once.begin(), once.end());
                continue;
            }
            std::string token;
            while (words >> token) {
                if (token == "|") continue;  // bar lines are for the reader
                if (token != "-" && token != "." && noteFrequency(token) <= 0.0f)
                    r.error("'" + token + "' is not a note, '-' (hold) or '.' (rest)");
                steps.push_back(token);
            }
        } else
            r.error("unknown line '" + key + "'");
    }
    // Checked before the division below.
    if (tempo <= 0.0f || stepsPerBeat <= 0) {
        errors.push_back(file + ": tempo and steps must be positive");
        return clip;
    }
    // At tempo 120 with 4 steps a beat, a step is 60 / 120 / 4 = 0.125 s, so 64 steps loop after 8
    // s.
    const float stepSeconds = 60.0f / tempo / static_cast<float>(stepsPerBeat);
    size_t loopSteps = 0;
    // The longest track sets the loop; a shorter one plays once and then rests.
    for (const auto& t : tracks) loopSteps = std::max(loopSteps, t.steps.size());
    if (loopSteps == 0) errors.push_back(file + ": has no notes");
    clip.loopSeconds = static_cast<float>(loopSteps) * stepSeconds;
    for (const auto& t : tracks) {
        for (size_t i = 0; i < t.steps.size(); ++i) {
            const float freq = noteFrequency(t.steps[i]);
            // Holds and rests have no frequency, so only note tokens start a voice. A hold that
            // follows a rest stays silent.
            if (freq <= 0.0f) continue;
            // Counts the note's own step plus the holds right after it: "C4 - - ." gives 3, which
            // at 0.125 s a step is 0.375 s, less the release. Holds do not carry over from the
            // loop's end to its start.
            size_t held = 1;
            while (i + held < t.steps.size() && t.steps[i + held] == "-") ++held;
            Voice v = t.sound;
            v.freq = freq;
            v.start = static_cast<float>(i) * stepSeconds;
            // The release begins inside the last step so notes do not smear into each other.
            v.length = std::max(0.0f, static_cast<float>(held) * stepSeconds - v.env.release);
            clip.voices.push_back(v);
        }
    }
    return clip;
}

}  // namespace sfxc

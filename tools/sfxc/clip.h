#pragma once
// A clip is a set of voices and a length: an effect ends when its last voice falls silent; a
// music loop has the exact length of its bars and wraps its tails around to the start.

#include <string>
#include <vector>

#include "tools/sfxc/synth.h"

namespace sfxc {

struct Clip {
    std::vector<Voice> voices;
    float loopSeconds = 0.0f;  // > 0 for a loop

    bool isLoop() const { return loopSeconds > 0.0f; }
    size_t sampleCount() const;
};

std::vector<float> renderClip(const Clip& clip);

// Errors are "file:line: message" lines appended to `errors`.
// Effect parameters, assets/sound/sfx/<clip>.sfx (format in assets/sound/README.md).
Clip parseEffect(const std::string& text, const std::string& file,
                 std::vector<std::string>& errors);
// A note sequence, assets/sound/music/<clip>.txt.
Clip parseMusic(const std::string& text, const std::string& file, std::vector<std::string>& errors);

}  // namespace sfxc

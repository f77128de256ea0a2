#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/audio/audio_clip.h"
#include "engine/core/content_file.h"

namespace eng {
namespace {

// A WAV is a RIFF file: "RIFF" size "WAVE", then chunks of a four-letter tag and a size. Only
// "fmt " (the sample rate and frame size) and "data" (the samples) matter here; others are
// stepped over, and a walk that runs past the file's end finds nothing.
constexpr int kMaxChunks = 64;

uint32_t little32(const unsigned char* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t little16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

double readLength(SDL_RWops* in) {
    const Sint64 fileSize = SDL_RWsize(in);
    unsigned char head[12];
    if (SDL_RWread(in, head, 1, sizeof head) != sizeof head) return -1;
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return -1;
    uint32_t bytesPerSecond = 0;
    Sint64 at = sizeof head;
    for (int i = 0; i < kMaxChunks; ++i) {
        unsigned char chunk[8];
        if (SDL_RWseek(in, at, RW_SEEK_SET) < 0 || SDL_RWread(in, chunk, 1, 8) != 8) return -1;
        const uint32_t size = little32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < sizeof fmt || SDL_RWread(in, fmt, 1, sizeof fmt) != sizeof fmt) return -1;
            const uint32_t rate = little32(fmt + 4);
            const uint16_t frameBytes =
                little16(fmt + 12);  // every channel's sample of one instant
            if (rate == 0 || frameBytes == 0) return -1;
            bytesPerSecond = rate * frameBytes;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (bytesPerSecond == 0) return -1;  // samples before their format
            // A file cut short plays only what it holds.
            const Sint64 held = fileSize >= 0 ? std::min<Sint64>(size, fileSize - at - 8) : size;
            return held > 0 ? double(held) / bytesPerSecond : 0;
        }
        at += 8 + Sint64(size) + (size & 1);  // chunks are padded to an even size
    }
    return -1;
}

}  // namespace

double wavSeconds(const std::string& path) {
    SDL_RWops* in = openContentFile(path);
    if (!in) return -1;
    const double seconds = readLength(in);
    SDL_RWclose(in);
    return seconds;
}

}  // namespace eng

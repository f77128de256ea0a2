// leapling-sfxc: builds the game's sound clips from text.
//
//   leapling-sfxc <assets-src> <out>
//
// <src>/sound/sfx/<clip>.sfx (effects) and <src>/sound/music/<clip>.txt (loops) become
// <out>/sound/<clip>.wav. Every source error is printed as "file:line: message"; any error
// fails the run.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/sfxc/clip.h"

namespace fs = std::filesystem;
using namespace sfxc;

namespace {

// Turns the effect and music sources of one asset tree into WAV files, effects first. Each file is
// read whole, parsed into a clip, rendered to floats, converted to 16-bit samples and written;
// errors from every file gather in one list, which is printed at the end and decides the exit
// status. A folder that cannot be opened gives an empty list, not an exception, because the
// iterator reports through ec. Sorting fixes the order of builds and messages, which directory
// iteration leaves unspecified.
std::vector<fs::path> sources(const fs::path& dir, const std::string& ext) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ext) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <assets-src> <out>\n", argv[0]);
        return 2;
    }
    const fs::path src = argv[1], out = fs::path(argv[2]) / "sound";
    fs::create_directories(out);
    std::vector<std::string> errors;
    auto build = [&](const fs::path& file, bool music) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const size_t before = errors.size();
        Clip clip = music ? parseMusic(text.str(), file.string(), errors)
                          : parseEffect(text.str(), file.string(), errors);
        // Only errors added by this file hold back its WAV; the other sources still build. An
        // unreadable file parses as empty text and fails here too.
        if (errors.size() != before) return;
        const auto wav = (out / file.stem()).string() + ".wav";
        if (!writeWav(wav, toPcm(renderClip(clip)))) errors.push_back(wav + ": cannot be written");
    };
    for (const auto& f : sources(src / "sound" / "sfx", ".sfx")) build(f, false);
    for (const auto& f : sources(src / "sound" / "music", ".txt")) build(f, true);
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    return errors.empty() ? 0 : 1;
}

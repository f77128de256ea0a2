// The synthesiser's output is read by the audio layer as 16-bit mono 44.1 kHz WAV; music must
// loop exactly on its bar length, and every clip of the sound service must have a source.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "tools/sfxc/clip.h"

using namespace sfxc;

namespace {

// Builds the value byte by byte, least significant first, so the result does not depend on the
// host's byte order. The top byte is cast to unsigned before its shift, because a promoted int
// would run into the sign bit for values of 128 and above. Indexing is unchecked: at + 3 must lie
// inside b.
std::uint32_t u32At(const std::vector<std::uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t u16At(const std::vector<std::uint8_t>& b, size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

}  // namespace

TEST(SfxWav, EffectBecomesAValidWavOfItsVoicesLength) {
    std::vector<std::string> errors;
    // Second voice ends last: starts at 0.1 s, gate 0.2 s, release 0.05 s -> 0.35 s.
    const Clip clip = parseEffect(
        "voice square\nfreq A4\nlength 0.1\nrelease 0.02\n"
        "voice noise\nstart 0.1\nlength 0.2\nrelease 0.05\n",
        "test.sfx", errors);
    // ASSERT rather than EXPECT, since the rest means nothing if parsing failed. The streamed
    // errors[0] is evaluated only when the assertion fails, that is when the vector has an
    // element.
    ASSERT_TRUE(errors.empty()) << errors[0];
    const auto pcm = toPcm(renderClip(clip));
    // At 44100 Hz this is 15435 samples. Rounding matters because 0.35 has no exact binary form
    // and truncation could drop a sample.
    const size_t expected = std::lround(0.35 * kSampleRate);
    EXPECT_EQ(pcm.size(), expected);

    const auto wav = wavBytes(pcm);
    // Must stop the test on failure, as the checks below read fixed offsets in the 44-byte header.
    // Each sample takes two bytes, so 15435 samples give 30914 bytes.
    ASSERT_EQ(wav.size(), 44 + 2 * expected);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    // The RIFF size field leaves out the four-byte tag and itself, hence the 8.
    EXPECT_EQ(u32At(wav, 4), wav.size() - 8);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(u16At(wav, 20), 1);  // PCM
    EXPECT_EQ(u16At(wav, 22), 1);  // mono
    EXPECT_EQ(u32At(wav, 24), 44100u);
    // Bytes per second: 44100 samples of one channel at two bytes each, 88200.
    EXPECT_EQ(u32At(wav, 28), 44100u * 2);
    EXPECT_EQ(u16At(wav, 34), 16);
    EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
    EXPECT_EQ(u32At(wav, 40), 2 * expected);
    // Something is audible and the clip fades out instead of stopping on a click.
    int peak = 0;
    // Widened to int first, so that the magnitude of -32768 can be represented.
    for (auto s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 1000);
    EXPECT_LT(std::abs(static_cast<int>(pcm.back())), 300);
}

TEST(SfxWav, MusicLoopsOnItsExactLengthWithoutAClick) {
    std::vector<std::string> errors;
    // 120 bpm, 4 steps a beat: 8 steps = 1 s. The last note is held into the loop's end.
    const Clip clip = parseMusic(
        "tempo 120\nsteps 4\ntrack lead square volume 0.5 release 0.1\n"
        "notes C5 - . E5 | G5 - - -\n",
        "loop.txt", errors);
    ASSERT_TRUE(errors.empty()) << errors[0];
    ASSERT_TRUE(clip.isLoop());
    const auto mix = renderClip(clip);
    // 120 bpm is two beats a second, so four steps a beat give eight steps a second. The notes
    // line holds eight steps, the bar sign not counting as one. The 0.1 s release of the last note
    // must not lengthen the clip, or the loop would drift from its bar.
    EXPECT_EQ(mix.size(), static_cast<size_t>(kSampleRate));
    // Across the seam the wave steps no more than anywhere inside the loop.
    float biggestStep = 0.0f;
    for (size_t i = 1; i < mix.size(); ++i)
        biggestStep = std::max(biggestStep, std::abs(mix[i] - mix[i - 1]));
    // When the loop repeats, the first sample follows the last, so this pair is the step heard at
    // the seam. A square wave's own flips make the bound loose, which is why the next check also
    // wants the last sample close to silence.
    EXPECT_LE(std::abs(mix.front() - mix.back()), biggestStep);
    EXPECT_LT(std::abs(mix.back()), 0.05f);
}

TEST(SfxWav, BadLinesAreReportedWithFileAndLine) {
    struct Case {
        bool music;
        const char* text;
        const char* fragment;
    };
    // Each case holds one bad line and the message expected for it, with line numbers counted from
    // 1. The file name is only text for the message, so the music cases use a.sfx as well.
    const Case cases[] = {
        {false, "freq 440\n", "a.sfx:1: 'freq' before the first voice"},
        {false, "voice pulse\n", "a.sfx:1: unknown wave 'pulse'"},
        {false, "voice square\nfreq H9\n", "a.sfx:2: freq needs Hz or a note"},
        {true, "track a square\nnotes C4 X4\n", "a.sfx:2: 'X4' is not a note"},
        {true, "notes C4\n", "a.sfx:1: 'notes' before the first track"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        if (c.music)
            parseMusic(c.text, "a.sfx", errors);
        else
            parseEffect(c.text, "a.sfx", errors);
        bool found = false;
        // Looks for the fragment in every error, so further messages and their order do not
        // matter.
        for (const auto& e : errors) found |= e.find(c.fragment) != std::string::npos;
        EXPECT_TRUE(found) << c.text << "\n first error: " << (errors.empty() ? "" : errors[0]);
    }
}

TEST(SfxWav, EverySoundServiceClipHasASource) {
    const char* clips[] = {"soundBG1",
                           "soundBG2",
                           "soundclick",
                           "soundBrickBreak",
                           "soundBrickStone",
                           "soundReadyGo",
                           "soundJump1",
                           "soundJump2",
                           "soundFire",
                           "soundAddCoin",
                           "soundAddMushRoom",
                           "soundAddGun",
                           "soundAddStar",
                           "soundJumpHeadEnemy",
                           "soundJumpOnGround",
                           "soundPlayerGetHurt",
                           "soundPlayerDie",
                           "soundFireCollectBox",
                           "soundEnemygetDameFromStarEffect",
                           "soundLose",
                           "soundWin",
                           "soundFireBar"};
    // The path is joined by literal concatenation, so LEAPLING_SOURCE_DIR has to expand to a
    // string literal.
    const std::filesystem::path sound = LEAPLING_SOURCE_DIR "/assets/sound";
    for (const char* clip : clips) {
        const bool effect = std::filesystem::exists(sound / "sfx" / (std::string(clip) + ".sfx"));
        const bool music = std::filesystem::exists(sound / "music" / (std::string(clip) + ".txt"));
        // Comparing the two flags for inequality fails a clip with no source as well as one with
        // both. EXPECT lets the loop go on, so one run names every offending clip.
        EXPECT_TRUE(effect != music) << clip << " needs exactly one source";
    }
}

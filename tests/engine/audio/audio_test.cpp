/*
 * Plays clips through sound sources in a Runtime and checks what is playing, what the record of
 * started sounds holds and what reaches the device. Most tests run on the silent back end, where a
 * sound ends after enough frames have been run; two open SDL_mixer on the dummy driver and skip if
 * that fails. Back end, record and log are static state shared by the tests, so the fixture resets
 * them before each one. The last test needs no source: it compares lengths read from WAV headers
 * with SDL's decoder and with files built by hand.
 */
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <type_traits>

#include "engine/audio/audio_classes.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/core/asset_root.h"
#include "engine/core/core.h"
#include "engine/debug/state_dump.h"

using namespace eng;

namespace {

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Audio::useSilentBackend();
        Audio::clearRecord();
        // Cleared last, so nothing the two calls above may log is left over; one test expects
        // exactly one line in the whole log.
        Log::clear();
    }
    // Each call makes a new object. Its name is what the record lists as the source of a sound, so
    // the default "Speaker" turns up again in the expected state dump.
    SoundSource* source(const char* name = "Speaker") {
        return rt.create(name)->add<SoundSource>();
    }
    Runtime rt;
};

TEST_F(AudioTest, ClipsComeFromTheBuiltContentAndMissingOnesReadAsFalse) {
    SoundClip win = Audio::clip("soundWin");
    ASSERT_TRUE(win);
    // At 44100 samples of 2 bytes a second takes 88200 bytes, so 89126 bytes last about 1.01 s.
    EXPECT_NEAR(win.seconds(), 89126 / 88200.0, 0.05);  // 16-bit mono 44.1 kHz
    EXPECT_EQ(Audio::clip("soundWin").data, win.data) << "loaded once, shared";

    SoundClip none = Audio::clip("noSuchClip");
    EXPECT_FALSE(none);
    EXPECT_EQ(none.name, "noSuchClip");
    // Asked for again so that the count below can tell one line per name from one line per call.
    Audio::clip("noSuchClip");
    int lines = 0;
    for (auto& l : Log::lines()) lines += l.find("noSuchClip") != std::string::npos;
    EXPECT_EQ(lines, 1) << "a missing clip is logged once";

    SoundSource* s = source();
    s->clip = none;
    s->play();
    s->playOneShot(none);
    EXPECT_FALSE(s->isPlaying());
    // Playing a clip that isn't there leaves no trace in the record either, so the record lists
    // only sounds that did start.
    EXPECT_TRUE(Audio::played().empty());
}

TEST_F(AudioTest, ClipFieldReadsNamesAndWritesThemBack) {
    SoundClip c;
    FieldContext ctx;
    // read returns an error text, empty on success. A number is refused, but an unknown name is
    // accepted and replaces the clip, so c reads as false at the end although it held soundJump1
    // before.
    EXPECT_EQ(FieldCodec<SoundClip>::read(c, "soundJump1", ctx), "");
    EXPECT_TRUE(c);
    EXPECT_EQ(FieldCodec<SoundClip>::write(c), "soundJump1");
    EXPECT_NE(FieldCodec<SoundClip>::read(c, 3, ctx), "");
    EXPECT_EQ(FieldCodec<SoundClip>::read(c, "gone", ctx), "") << "missing clips are no error";
    EXPECT_FALSE(c);

    // Copying an object copies the clip (templates, instantiate).
    SoundSource* s = source();
    s->clip = Audio::clip("soundWin");
    SceneObject* copy = rt.instantiate(s->object());
    EXPECT_EQ(copy->get<SoundSource>()->clip, s->clip);
    EXPECT_FALSE(copy->get<SoundSource>()->isPlaying());
}

TEST_F(AudioTest, OneShotsLayerAndEndAfterTheirLengthInRealTimeEvenWhilePaused) {
    SoundSource* s = source();
    SoundClip click = Audio::clip("soundclick");  // ~0.07 s
    SoundClip lose = Audio::clip("soundLose");    // ~1.45 s
    s->playOneShot(lose);
    s->playOneShot(click);
    s->playOneShot(click);
    EXPECT_EQ(s->oneShotsPlaying(), 3) << "a one-shot never cuts the earlier ones";

    rt.clock().setTimeScale(0);  // the game is paused; sounds go on
    rt.run(12, 1.f / 60);        // 0.2 s
    // 12 frames of 1/60 s make 0.2 s: both clicks of about 0.07 s are over, and the losing sound
    // of about 1.45 s is the one left. The next 90 frames bring the total to 1.7 s, past its end
    // as well.
    EXPECT_EQ(s->oneShotsPlaying(), 1);
    rt.run(90, 1.f / 60);  // 1.7 s in all
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, MusicLoopsUntilStoppedAndPlayRestartsIt) {
    SoundSource* music = source("Music");
    music->clip = Audio::clip("soundBG2");
    music->loop = true;
    music->play();
    rt.run(60 * 30, 1.f / 60);  // far longer than the clip
    EXPECT_TRUE(music->mainPlaying());

    music->playOneShot(Audio::clip("soundclick"));
    music->clip = Audio::clip("soundBG1");
    // The click was started just before and no frame has run since, so a play() that cleared
    // everything would show up as a count of 0 one-shots.
    music->play();  // replaces the main sound only
    EXPECT_TRUE(music->mainPlaying());
    EXPECT_EQ(music->oneShotsPlaying(), 1);

    music->stop();
    EXPECT_FALSE(music->isPlaying());

    // A source that ends takes its sounds with it.
    music->play();
    // No frame runs between this and the check, so the sound has to end with the deactivation
    // itself and not at the next update.
    music->object().setActive(false);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioTest, PlayOnStartStartsTheClipOnce) {
    SceneObject* o = rt.create("Ambience");
    auto* s = o->add<SoundSource>();
    s->clip = Audio::clip("soundBG1");
    s->loop = s->playOnStart = true;
    // The second frame gives a repeated start the chance to show: the record would then hold the
    // name twice.
    rt.run(2, 1.f / 60);
    EXPECT_TRUE(s->mainPlaying());
    EXPECT_EQ(Audio::played(), std::vector<std::string>{"soundBG1"});
}

TEST_F(AudioTest, TheRecordNamesEverySoundStartedThisFrameAndSoFar) {
    registerAudioClasses();  // the record's part of the state dump
    SoundSource* s = source();
    SoundClip coin = Audio::clip("soundAddCoin");
    s->playOneShot(coin);
    // The third argument is the name the record gets in place of the clip's own; play() takes the
    // same as its argument. The sound itself is still the source's clip.
    s->playOneShot(coin, 1, "_soundAddCoin");
    EXPECT_EQ(Audio::playedThisFrame(),
              (std::vector<std::string>{"soundAddCoin", "_soundAddCoin"}));
    // One frame empties the per-frame list, while played() keeps its entries. The frame number
    // also goes from 0 to 1, which the dump below shows on the last sound.
    rt.run(1, 1.f / 60);
    EXPECT_TRUE(Audio::playedThisFrame().empty());
    s->clip = Audio::clip("soundWin");
    s->play("_soundWin");
    EXPECT_EQ(Audio::playedThisFrame(), std::vector<std::string>{"_soundWin"});
    EXPECT_EQ(Audio::played(),
              (std::vector<std::string>{"soundAddCoin", "_soundAddCoin", "_soundWin"}));

    nlohmann::json dump = StateDump::world(rt);
    EXPECT_EQ(dump["sounds"], nlohmann::json::parse(R"([
        {"frame": 0, "clip": "soundAddCoin", "source": "Speaker"},
        {"frame": 0, "clip": "_soundAddCoin", "source": "Speaker"},
        {"frame": 1, "clip": "_soundWin", "source": "Speaker"}])"));
    EXPECT_EQ(dump["soundsThisFrame"], nlohmann::json({"_soundWin"}));
    EXPECT_EQ(dump["audioBackend"], "null");
    nlohmann::json obj = StateDump::object(s->object());
    // The component shows the clip's real name, although the record lists the same sound as
    // "_soundWin".
    EXPECT_EQ(obj["components"]["SoundSource"]["clip"], "soundWin");
    EXPECT_EQ(obj["audio"]["playing"], true);
}

TEST_F(AudioTest, TheRecordKeepsOnlyTheNewestNames) {
    // Names are numbered from 0 and the record overflows by five, so "0" to "4" drop out and "5"
    // becomes the oldest one kept.
    for (size_t i = 0; i < Audio::kRecordLimit + 5; ++i) Audio::notePlayed(std::to_string(i));
    ASSERT_EQ(Audio::played().size(), Audio::kRecordLimit);
    EXPECT_EQ(Audio::played().front(), "5");
}

TEST_F(AudioTest, WithoutADeviceTheGameRunsMutedAfterOneLogLine) {
    setenv("LEAPLING_AUDIO", "null", 1);
    EXPECT_FALSE(Audio::openDevice());
    // The variable belongs to the whole process. Left set, it would make openDevice() fail in the
    // device tests that follow, and they would be skipped.
    unsetenv("LEAPLING_AUDIO");
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_NE(Log::lines()[0].find("runs muted"), std::string::npos);
    EXPECT_FALSE(Audio::hasDevice());
    SoundSource* s = source();
    s->clip = Audio::clip("soundWin");
    s->play();
    EXPECT_TRUE(s->mainPlaying());
}

// The device back end, on SDL's dummy audio driver: never a real device in tests.
TEST_F(AudioTest, DeviceBackEndPlaysStopsAndFallsBackToSilence) {
    // Must come before openDevice(), because SDL chooses its driver when audio is initialised and
    // a later hint would change nothing.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (!Audio::openDevice()) GTEST_SKIP() << "no audio driver here";
    EXPECT_TRUE(Audio::hasDevice());
    EXPECT_STREQ(Audio::backend().name(), "sdl_mixer");
    SoundSource* s = source();
    s->clip = Audio::clip("soundBG1");
    s->loop = true;
    s->play();
    s->playOneShot(Audio::clip("soundWin"), 0.5f);
    EXPECT_TRUE(s->mainPlaying());
    EXPECT_EQ(s->oneShotsPlaying(), 1);
    s->setMute(true);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    s->play();
    Audio::shutdown();  // the device goes; what it played reads as ended
    EXPECT_FALSE(Audio::hasDevice());
    EXPECT_FALSE(s->isPlaying());
    // The source outlives the device it played on, so what it still holds from that device must
    // not keep it from starting again on the silent back end.
    s->play();
    EXPECT_TRUE(s->mainPlaying()) << "clips play on in silence";
}

// Long clips stream on the music channel instead of being decoded whole; what a player hears
// stays the same: the loop goes round, volume changes (fades) reach it, effects play over it.
TEST_F(AudioTest, DeviceStreamsLongClipsAndDecodesEffectsOnFirstPlay) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (!Audio::openDevice()) GTEST_SKIP() << "no audio driver here";
    // The cast is valid only because openDevice() returned true; otherwise another back end is in
    // place and the reference would be of the wrong type.
    auto& device = static_cast<SdlMixerBackend&>(Audio::backend());
    SoundClip bg = Audio::clip("soundBG1");
    SoundClip win = Audio::clip("soundWin");
    ASSERT_TRUE(bg && win);
    // The rest of the test depends on this: a clip below the limit would be decoded, and the
    // checks on the music channel would look at nothing.
    EXPECT_GT(bg.seconds(), SdlMixerBackend::kStreamSeconds);
    EXPECT_FALSE(win.data->native) << "naming a clip decodes nothing";

    SoundSource* music = source("Music");
    music->clip = bg;
    music->loop = true;
    music->volume = 0.5f;
    music->play();
    ASSERT_TRUE(music->mainPlaying());
    EXPECT_NE(device.streamingVoice(), 0);
    // Passing -1 reads the volume without setting it. MIX_MAX_VOLUME is 128, so 0.5 gives 64, and
    // the step to 0.25 gives 32 while the music plays on.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    music->setVolume(0.25f);  // a fade's step
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);

    // Near the end, the loop goes round to the start.
    ASSERT_EQ(Mix_SetMusicPosition(bg.seconds() - 0.05), 0);
    // The position was set 0.05 s before the end, so a reading below 1 s means the clip has
    // started over. The device plays in real time, not by rt.run(), hence the polling: up to 300
    // waits of 10 ms, about 3 s, before the test gives up.
    bool wrapped = false;
    for (int i = 0; i < 300 && !wrapped; ++i) {
        SDL_Delay(10);
        wrapped = Mix_GetMusicPosition(nullptr) < 1.0;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_TRUE(music->mainPlaying());

    // Effects over it; a second long clip at once is decoded rather than cut.
    music->playOneShot(win);
    // The same field was empty after the clip was looked up, so the decoding happened on this
    // first play.
    EXPECT_TRUE(win.data->native);
    SoundSource* other = source("OtherMusic");
    other->clip = Audio::clip("soundBG2");
    // SDL_mixer has a single music channel and the first source holds it, so this clip has to take
    // the decoded way for both to be heard.
    other->play();
    EXPECT_TRUE(other->mainPlaying());
    EXPECT_TRUE(music->mainPlaying());
    EXPECT_EQ(music->oneShotsPlaying(), 1);

    music->stop();
    EXPECT_FALSE(music->mainPlaying());
    // Nothing is left on the music channel, yet the other source still plays: it never used that
    // channel, and stopping one source doesn't touch another.
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_TRUE(other->mainPlaying());
    music->play();  // the stream is free again
    EXPECT_TRUE(music->mainPlaying());
    Audio::shutdown();
}

TEST(WavLength, ComesFromTheHeaderAndBadFilesReadAsNone) {
    // Every built clip: the header's length is the length of its decoded samples.
    for (const char* name : {"soundBG1", "soundWin", "soundclick"}) {
        const std::string path = eng::assetPath(std::string("sound/") + name + ".wav");
        // The sample format SDL's WAV loader fills in (the type its loader returns).
        std::remove_pointer_t<decltype(SDL_LoadWAV_RW(nullptr, 0, nullptr, nullptr, nullptr))> wav;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        ASSERT_TRUE(SDL_LoadWAV(path.c_str(), &wav, &buffer, &length)) << name;
        // Freed before its length is used, which is fine because the calculation needs only the
        // byte count and the format, not the samples.
        SDL_FreeWAV(buffer);
        // Bytes divided by bytes a second: rate times channels times bytes per sample, where SDL's
        // bit size of 16 becomes 2.
        const double decoded =
            length / (double(wav.freq) * wav.channels * (SDL_AUDIO_BITSIZE(wav.format) / 8));
        EXPECT_DOUBLE_EQ(eng::wavSeconds(path), decoded) << name;
    }
    // Writes a number as four bytes, lowest first, as WAV files store it: 8000 is 0x1F40 and
    // becomes 40 1F 00 00.
    auto le32 = [](uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    // 8 kHz mono 16-bit: 16000 bytes a second.
    const std::string fmt = "fmt " + le32(16) + std::string("\x01\x00\x01\x00", 4) + le32(8000) +
                            le32(16000) + std::string("\x02\x00\x10\x00", 4);
    // The size after "RIFF" is 4 in every file, which covers "WAVE" alone. The expected lengths
    // therefore require chunks to be read beyond the size the header declares.
    auto wav = [&](const std::string& chunks) { return "RIFF" + le32(4) + "WAVE" + chunks; };
    // 8000 bytes at 16000 bytes a second are 0.5 s.
    const std::string data = "data" + le32(8000) + std::string(8000, '\0');
    // A length of -1 means no length could be read, while 0 is a proper file without samples. In
    // the odd-sized row the '\0' after "abc" is the padding RIFF puts after a chunk of odd length;
    // without skipping it the reader would miss "fmt ". The row cut short declares 16000 bytes but
    // holds 4000, and the bytes present count: 4000 / 16000 = 0.25 s.
    struct Case {
        const char* what;
        std::string bytes;
        double seconds;
    } cases[] = {
        {"plain", wav(fmt + data), 0.5},
        {"an odd-sized chunk first", wav("LIST" + le32(3) + "abc" + '\0' + fmt + data), 0.5},
        {"cut short", wav(fmt + "data" + le32(16000) + std::string(4000, '\0')), 0.25},
        {"no samples", wav(fmt + "data" + le32(0)), 0},
        {"samples before their format", wav(data + fmt), -1},
        {"no data chunk", wav(fmt), -1},
        {"a chunk pointing past the end", wav("junk" + le32(0xFFFFFFF0u) + fmt + data), -1},
        {"a zero sample rate", wav("fmt " + le32(16) + std::string(16, '\0') + data), -1},
        {"not a WAV", "RIFF" + le32(4) + "AVI " + fmt + data, -1},
        {"empty", "", -1},
    };
    const auto file = std::filesystem::temp_directory_path() / "leapling-wav-length.wav";
    for (const Case& c : cases) {
        // The stream is a temporary that closes at the end of the statement, so the bytes are on
        // disk before wavSeconds opens the file. Opening it again for the next row truncates what
        // was there.
        std::ofstream(file, std::ios::binary) << c.bytes;
        EXPECT_DOUBLE_EQ(eng::wavSeconds(file.string()), c.seconds) << c.what;
    }
    std::filesystem::remove(file);
    EXPECT_LT(eng::wavSeconds(file.string()), 0) << "a missing file";
}

}  // namespace

#include "engine/audio/audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_classes.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/core.h"
#include "engine/debug/state_dump.h"

using namespace eng;

namespace {

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Audio::useSilentBackend();
        Audio::clearRecord();
        Log::clear();
    }
    SoundSource* source(const char* name = "Speaker") {
        return rt.create(name)->add<SoundSource>();
    }
    Runtime rt;
};

TEST_F(AudioTest, ClipsComeFromTheBuiltContentAndMissingOnesReadAsFalse) {
    SoundClip win = Audio::clip("soundWin");
    ASSERT_TRUE(win);
    EXPECT_NEAR(win.seconds(), 89126 / 88200.0, 0.05);  // 16-bit mono 44.1 kHz
    EXPECT_EQ(Audio::clip("soundWin").data, win.data) << "loaded once, shared";

    SoundClip none = Audio::clip("noSuchClip");
    EXPECT_FALSE(none);
    EXPECT_EQ(none.name, "noSuchClip");
    Audio::clip("noSuchClip");
    int lines = 0;
    for (auto& l : Log::lines()) lines += l.find("noSuchClip") != std::string::npos;
    EXPECT_EQ(lines, 1) << "a missing clip is logged once";

    SoundSource* s = source();
    s->clip = none;
    s->play();
    s->playOneShot(none);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Audio::played().empty());
}

TEST_F(AudioTest, ClipFieldReadsNamesAndWritesThemBack) {
    SoundClip c;
    FieldContext ctx;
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
    music->play();  // replaces the main sound only
    EXPECT_TRUE(music->mainPlaying());
    EXPECT_EQ(music->oneShotsPlaying(), 1);

    music->stop();
    EXPECT_FALSE(music->isPlaying());

    // A source that ends takes its sounds with it.
    music->play();
    music->object().setActive(false);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioTest, PlayOnStartStartsTheClipOnce) {
    SceneObject* o = rt.create("Ambience");
    auto* s = o->add<SoundSource>();
    s->clip = Audio::clip("soundBG1");
    s->loop = s->playOnStart = true;
    rt.run(2, 1.f / 60);
    EXPECT_TRUE(s->mainPlaying());
    EXPECT_EQ(Audio::played(), std::vector<std::string>{"soundBG1"});
}

TEST_F(AudioTest, TheRecordNamesEverySoundStartedThisFrameAndSoFar) {
    registerAudioClasses();  // the record's part of the state dump
    SoundSource* s = source();
    SoundClip coin = Audio::clip("soundAddCoin");
    s->playOneShot(coin);
    s->playOneShot(coin, 1, "_soundAddCoin");
    EXPECT_EQ(Audio::playedThisFrame(),
              (std::vector<std::string>{"soundAddCoin", "_soundAddCoin"}));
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
    EXPECT_EQ(obj["components"]["SoundSource"]["clip"], "soundWin");
    EXPECT_EQ(obj["audio"]["playing"], true);
}

TEST_F(AudioTest, TheRecordKeepsOnlyTheNewestNames) {
    for (size_t i = 0; i < Audio::kRecordLimit + 5; ++i) Audio::notePlayed(std::to_string(i));
    ASSERT_EQ(Audio::played().size(), Audio::kRecordLimit);
    EXPECT_EQ(Audio::played().front(), "5");
}

TEST_F(AudioTest, WithoutADeviceTheGameRunsMutedAfterOneLogLine) {
    setenv("LEAPLING_AUDIO", "null", 1);
    EXPECT_FALSE(Audio::openDevice());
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
    s->play();
    EXPECT_TRUE(s->mainPlaying()) << "clips play on in silence";
}

}  // namespace

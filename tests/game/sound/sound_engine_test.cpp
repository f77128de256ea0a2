/*
 * Exercises the sound service and the option toggles that drive it, on a silent backend that
 * records the names of the clips played. Effects go through a rotating pool of sources and music
 * through one looping source, each behind its own static switch. The tests build the service in
 * code, from its recipe or from a map template, then run frames so that it starts, and read the
 * record and the sources. The service instance and the switches are shared by the whole process,
 * so each test begins by resetting them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio.h"
#include "engine/levels/map_builder.h"
#include "engine/levels/recipe.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_toggle.h"
#include "game/progress/GameSettings.h"
#include "game/sound/SoundEngine.h"
#include "game/sound/SoundOptionControl.h"
#include "tests/support/fresh_engine.h"

using eng::Audio;
using eng::SoundSource;

namespace {

// Gives each test a runtime with three scenes. Only MainMenu contains a service, so one found
// after loading MapSelect or GamePlay must have survived from before.
class SoundEngineTest : public FreshEngine {
  protected:
    void SetUp() override {
        Audio::useSilentBackend();
        // Tests turn these static switches off, and a test that follows would otherwise start
        // silent.
        SoundEngine::m_isSoundSFX = SoundEngine::m_isSoundMusic = true;
        SoundEngine::instance = nullptr;
        rt.registerScene("MainMenu", [](eng::Runtime& r) { r.instantiate(*prototype()); });
        rt.registerScene("MapSelect", [](eng::Runtime& r) { r.create("Map"); });
        rt.registerScene("GamePlay", [](eng::Runtime& r) { r.create("Level"); });
    }
    static eng::SceneObject* prototype() {
        std::string error;
        eng::SceneObject* p = eng::Recipes::prototype("SoundEngine", &error);
        EXPECT_NE(p, nullptr) << error;
        // Shared by the scene builders above, which make their own instance from it on each load.
        return p;
    }
    // A service made in code with a pool of `pool` effect sources.
    SoundEngine* makeService(int pool) {
        // The clips and sources are filled in before the first frame, because the service starts
        // its music in that frame and needs them there. Only four clips are bound, so any other
        // clip field, such as _soundWin, serves the tests as a missing clip.
        eng::SceneObject* o = rt.create("Sounds");
        auto* s = o->add<SoundEngine>();
        s->_soundBG1 = Audio::clip("soundBG1");
        s->_soundBG2 = Audio::clip("soundBG2");
        s->_soundclick = Audio::clip("soundclick");
        s->_soundAddCoin = Audio::clip("soundAddCoin");
        s->_AUdioSourceBG = o->addChild("Music")->add<SoundSource>();
        for (int i = 0; i < pool; ++i)
            s->_AUdioSourceSFX.push_back(o->addChild("Fx" + std::to_string(i))->add<SoundSource>());
        rt.run(1);
        Audio::clearRecord();  // its start played the menu music
        return s;
    }
    // Running effects per source, in pool order: {0, 1, 0} means one effect on source 1 of three.
    std::vector<int> busySources(SoundEngine* s) {
        std::vector<int> n;
        for (auto& src : s->_AUdioSourceSFX) n.push_back(src->oneShotsPlaying());
        return n;
    }
    int services() { return static_cast<int>(rt.findComponents<SoundEngine>().size()); }
    int count(const std::string& name) {
        int n = 0;
        // The comparison adds 1 for each matching name.
        for (auto& p : Audio::played()) n += p == name;
        return n;
    }
    eng::Runtime rt;
};

TEST_F(SoundEngineTest, TheContentServiceBindsAll22ClipsInOrderAndAPoolOfThree) {
    rt.loadSceneNow("MainMenu");
    rt.run(1);
    SoundEngine* s = SoundEngine::instance.get();
    ASSERT_NE(s, nullptr);
    std::vector<std::string> clips;
    // Walks the reflected fields in their declared order and keeps those whose names start with
    // _sound, so a clip added, dropped or moved shows up in the checks below.
    SoundEngine::staticClass().forEachField([&](const eng::FieldInfo& f) {
        if (f.name.rfind("_sound", 0) == 0) clips.push_back(f.name);
    });
    ASSERT_EQ(clips.size(), 22u);
    EXPECT_EQ(clips.front(), "_soundBG1");
    EXPECT_EQ(clips[13], "_soundJumpHeadEnemy");
    EXPECT_EQ(clips.back(), "_soundFireBar");
    for (const std::string& f : clips) {
        nlohmann::json v = SoundEngine::staticClass().findField(f)->write(*s);
        // A field is written out as its clip's name, which is the field name without the leading
        // underscore: _soundBG1 gives soundBG1. The play record, in contrast, uses the field name
        // with the underscore.
        EXPECT_EQ(v, f.substr(1)) << f;
        EXPECT_TRUE(Audio::clip(f.substr(1))) << f << ": its WAV is built";
    }
    EXPECT_EQ(s->_AUdioSourceSFX.size(), 3u);
    ASSERT_TRUE(s->_AUdioSourceBG);
    EXPECT_TRUE(s->_AUdioSourceBG->mainPlaying()) << "the menu music starts with the service";
    EXPECT_EQ(Audio::played(), std::vector<std::string>{"_soundBG1"});
}

TEST_F(SoundEngineTest, EffectsRotateThroughThePoolAdvancingFirst) {
    struct Case {
        int pool;
        std::vector<int> order;
    };
    // The index starts at 0 and moves on before playing, so a pool of 3 uses 1, 2, then wraps to
    // 0. A pool of 1 stays on 0, and a pool of 2 begins with 1.
    for (const Case& c : {Case{1, {0, 0, 0}}, Case{3, {1, 2, 0, 1, 2, 0, 1}}, Case{2, {1, 0, 1}}}) {
        // Cleared so that the new service is not treated as a second one beside the service of the
        // previous case.
        SoundEngine::instance = nullptr;
        SoundEngine* s = makeService(c.pool);
        std::vector<int> used;
        for (size_t i = 0; i < c.order.size(); ++i) {
            s->PlayOneShot(s->_soundclick);
            used.push_back(s->curentSFX());
        }
        EXPECT_EQ(used, c.order) << "pool of " << c.pool;
        rt.destroy(&s->object());
        rt.run(1);
    }
}

TEST_F(SoundEngineTest, OneShotsLayerOnTheirSourceAndAreRecordedByFieldName) {
    SoundEngine* s = makeService(1);
    s->PlayOneShot(s->_soundAddCoin);
    s->PlayOneShot(s->_soundAddCoin);
    // With a pool of one both effects share source 0, so a count of 2 shows them running together.
    EXPECT_EQ(busySources(s), std::vector<int>{2}) << "the second coin does not cut the first";
    EXPECT_EQ(Audio::playedThisFrame(),
              (std::vector<std::string>{"_soundAddCoin", "_soundAddCoin"}));

    // On the caller's own source (the boss's).
    auto* own = rt.create("Boss")->add<SoundSource>();
    s->PlayOneShot(own, s->_soundclick);
    EXPECT_EQ(own->oneShotsPlaying(), 1);
    EXPECT_EQ(s->curentSFX(), 0);
    // The effects switch also governs a source passed in by the caller, so its count stays at 1.
    SoundEngine::m_isSoundSFX = false;
    s->PlayOneShot(own, s->_soundclick);
    EXPECT_EQ(own->oneShotsPlaying(), 1);
}

TEST_F(SoundEngineTest, WithEffectsOffNothingPlaysAndThePoolIndexWaits) {
    SoundEngine* s = makeService(3);
    s->PlayOneShot(s->_soundclick);  // source 1
    SoundEngine::m_isSoundSFX = false;
    s->PlayOneShot(s->_soundclick);
    s->PlayOneShot(s->_soundAddCoin);
    // Two effects were asked for while the switch was off, and neither moved the index from 1.
    EXPECT_EQ(s->curentSFX(), 1);
    EXPECT_EQ(busySources(s), (std::vector<int>{0, 1, 0}));
    SoundEngine::m_isSoundSFX = true;
    s->PlayOneShot(s->_soundclick);
    EXPECT_EQ(s->curentSFX(), 2) << "the next effect goes to the source after the last one used";

    // A missing clip is skipped the same way.
    s->PlayOneShot(s->_soundWin);
    // _soundWin is not bound by makeService, so the index stays at 2 and no turn in the pool is
    // used up.
    EXPECT_EQ(s->curentSFX(), 2);
}

TEST_F(SoundEngineTest, MusicNeedsTheSwitchTheSourceAndTheClipAndRestartsFromTheBeginning) {
    SoundEngine* s = makeService(1);
    SoundSource* bg = s->_AUdioSourceBG.get();
    s->PlayLoop(s->_soundBG2);
    EXPECT_TRUE(bg->mainPlaying());
    EXPECT_TRUE(bg->loop);
    s->PlayLoop(s->_soundBG2);
    // Both calls are recorded, so PlayLoop does not skip a clip that is already running.
    EXPECT_EQ(count("_soundBG2"), 2) << "a clip already playing starts again";

    SoundEngine::m_isSoundMusic = false;
    s->PlayLoop(s->_soundBG1);
    // The clip must not be replaced before the switch is checked, or the source would hold BG1
    // here.
    EXPECT_EQ(bg->clip, s->_soundBG2) << "with music off the source is left as it was";
    s->stopSound();
    EXPECT_FALSE(bg->mainPlaying()) << "stopSound works whatever the switches say";

    SoundEngine::m_isSoundMusic = true;
    // Music is on again and the source is stopped, so only the empty clip keeps it from playing.
    s->PlayLoop(s->_soundWin);  // missing clip
    EXPECT_FALSE(bg->mainPlaying());
    s->_AUdioSourceBG = nullptr;
    s->PlayLoop(s->_soundBG1);  // missing source: nothing
    s->stopSound();

    // Effects go on when the music stops.
    SoundEngine::instance = nullptr;
    // The first service still exists, and the cleared instance lets this one start as the current
    // service.
    SoundEngine* t = makeService(1);
    t->PlayLoop(t->_soundBG1);
    t->PlayOneShot(t->_soundAddCoin);
    t->stopSound();
    // stopSound touches the music source only, so the coin effect is still counted on its pool
    // source.
    EXPECT_EQ(busySources(t), std::vector<int>{1});
}

TEST_F(SoundEngineTest, TheServiceSurvivesScenesAndASecondOneRemovesItself) {
    rt.loadSceneNow("MainMenu");
    rt.run(2);
    SoundEngine* first = SoundEngine::instance.get();
    ASSERT_NE(first, nullptr);
    rt.loadSceneNow("MapSelect");
    rt.run(2);
    rt.loadSceneNow("GamePlay");
    rt.run(2);
    EXPECT_EQ(SoundEngine::instance.get(), first);
    EXPECT_TRUE(first->_AUdioSourceBG->mainPlaying()) << "the menu music plays on";
    // The music was started once, in the menu. Loading the two other scenes neither stopped nor
    // restarted it.
    EXPECT_EQ(count("_soundBG1"), 1);
    EXPECT_FALSE(eng::Log::contains("Destroy This"));

    rt.loadSceneNow("MainMenu");
    rt.run(2);
    // Loading the menu again instantiates the recipe a second time. The newcomer logs its message
    // and goes, leaving the first service in place.
    EXPECT_EQ(services(), 1);
    EXPECT_EQ(SoundEngine::instance.get(), first);
    EXPECT_TRUE(eng::Log::contains("Destroy This"));
    EXPECT_EQ(count("_soundBG1"), 2) << "re-entering the menu restarts its music";

    // A service placed under a scene object still survives (only roots are kept).
    SoundEngine::instance = nullptr;
    // The kept service is removed first, so that the one from the Nested scene becomes the current
    // service.
    rt.destroy(&first->object());
    rt.run(1);
    rt.registerScene("Nested",
                     [](eng::Runtime& r) { r.instantiate(*prototype(), r.create("Menu")); });
    rt.loadSceneNow("Nested");
    rt.run(1);
    SoundEngine* nested = SoundEngine::instance.get();
    ASSERT_NE(nested, nullptr);
    rt.loadSceneNow("GamePlay");
    rt.run(1);
    EXPECT_EQ(SoundEngine::instance.get(), nested);
}

TEST_F(SoundEngineTest, GetInstanceMakesAnEmptyServiceThatARealOneReplaces) {
    // No scene has been loaded, so getInstance() has to create the service itself, and a second
    // call returns the same one.
    SoundEngine* empty = SoundEngine::getInstance();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SoundEngine::getInstance(), empty);
    // The empty service has no clips and no sources, so callers can use it without checking, and
    // nothing is recorded.
    empty->PlayOneShot(empty->_soundAddCoin);
    empty->PlayLoop(empty->_soundBG2);
    empty->stopSound();
    rt.run(1);
    EXPECT_TRUE(Audio::played().empty());

    // The menu's service starting after it takes over, so the run is not silent.
    rt.loadSceneNow("MainMenu");
    rt.run(2);
    EXPECT_EQ(services(), 1);
    ASSERT_TRUE(SoundEngine::instance);
    // A placeholder gives way to the real service, whereas a real one makes the newcomer leave.
    // That is why no duplicate message is logged here.
    EXPECT_FALSE(SoundEngine::instance->isPlaceholder());
    EXPECT_FALSE(eng::Log::contains("Destroy This"));
    EXPECT_EQ(count("_soundBG1"), 1);
}

TEST_F(SoundEngineTest, ARunThatStartsInALevelMakesTheServiceFromContent) {
    SoundEngine* made = SoundEngine::createFromContent();
    ASSERT_NE(made, nullptr);
    rt.loadSceneNow("GamePlay");
    rt.run(1);
    // Made before the level was loaded, the service is still the current one afterwards.
    EXPECT_EQ(SoundEngine::instance.get(), made);
    EXPECT_EQ(SoundEngine::createFromContent(), made) << "only one";
    made->PlayOneShot(made->_soundJump1);
    // One entry for BG1 shows that its music started once and that the repeated
    // createFromContent() call did not start it again.
    EXPECT_EQ(Audio::played(), (std::vector<std::string>{"_soundBG1", "_soundJump1"}));
    // Entering the menu later keeps the one service.
    rt.loadSceneNow("MainMenu");
    rt.run(1);
    EXPECT_EQ(services(), 1);
    EXPECT_EQ(SoundEngine::instance.get(), made);
}

// ---- the toggles ---------------------------------------------------------------------------

class SoundOptionTest : public SoundEngineTest {
  protected:
    // Both fields are set before the frame that starts the control. m_isMusic picks the switch it
    // shows and changes, and m_isInGame picks the track that resumes.
    eng::UiToggle* toggle(bool music, bool inGame) {
        eng::SceneObject* o = rt.create(music ? "MusicToggle" : "SfxToggle");
        auto* t = o->add<eng::UiToggle>();
        auto* c = o->add<SoundOptionControl>();
        c->m_isMusic = music;
        c->m_isInGame = inGame;
        rt.run(1);
        return t;
    }
};

TEST_F(SoundOptionTest, TogglesShowTheSwitchesWithoutSideEffects) {
    SoundEngine* s = makeService(1);
    SoundEngine::m_isSoundMusic = false;
    eng::UiToggle* music = toggle(true, false);
    eng::UiToggle* sfx = toggle(false, false);
    EXPECT_FALSE(music->isOn);
    EXPECT_TRUE(sfx->isOn);
    // Setting the toggle to match its switch must not count as a click, or opening a panel would
    // make a sound.
    EXPECT_TRUE(Audio::played().empty()) << "showing plays no click and no music";
    EXPECT_EQ(busySources(s), std::vector<int>{0});
}

TEST_F(SoundOptionTest, EffectsToggleClicksOnlyWhenSwitchedOn) {
    SoundEngine* s = makeService(1);
    eng::UiToggle* sfx = toggle(false, false);
    sfx->click();
    EXPECT_FALSE(SoundEngine::m_isSoundSFX);
    EXPECT_TRUE(Audio::played().empty());
    // An effect is dropped while the switch is off, so the switch has to be turned on before the
    // click sound is asked for.
    sfx->click();
    EXPECT_TRUE(SoundEngine::m_isSoundSFX);
    EXPECT_EQ(Audio::played(), std::vector<std::string>{"_soundclick"});
    EXPECT_EQ(busySources(s), std::vector<int>{1});
}

TEST_F(SoundOptionTest, MusicToggleResumesTheMusicOfWhereItIs) {
    struct Case {
        bool inGame;
        const char* music;
    };
    for (const Case& c : {Case{true, "_soundBG2"}, Case{false, "_soundBG1"}}) {
        SoundEngine::instance = nullptr;
        SoundEngine* s = makeService(1);
        eng::UiToggle* t = toggle(true, c.inGame);
        // Both cases begin with BG2, so the menu case can resume with BG1 only if the track is
        // chosen by m_isInGame and not by what played last.
        s->PlayLoop(s->_soundBG2);
        t->click();
        EXPECT_FALSE(SoundEngine::m_isSoundMusic);
        EXPECT_FALSE(s->_AUdioSourceBG->mainPlaying());
        s->PlayLoop(s->_soundBG2);  // entering a level with music off
        EXPECT_FALSE(s->_AUdioSourceBG->mainPlaying());
        // Cleared so that the record holds only what the second click starts.
        Audio::clearRecord();
        t->click();
        EXPECT_TRUE(s->_AUdioSourceBG->mainPlaying());
        EXPECT_EQ(Audio::played(), std::vector<std::string>{c.music}) << "in game: " << c.inGame;
        rt.destroy(&s->object());
        rt.destroy(&t->object());
        rt.run(1);
    }
}

TEST_F(SoundOptionTest, SwitchesHoldAcrossScenesAndAreStoredForTheNextLaunch) {
    // The toggles store their switches, and the in-memory store keeps those writes away from real
    // preferences.
    eng::Prefs::openInMemory();
    rt.loadSceneNow("MainMenu");
    rt.run(1);
    toggle(true, false)->click();
    toggle(false, false)->click();
    rt.loadSceneNow("GamePlay");
    rt.run(1);
    EXPECT_FALSE(SoundEngine::m_isSoundMusic);
    EXPECT_FALSE(SoundEngine::m_isSoundSFX);
    eng::UiToggle* pauseMusic = toggle(true, true);
    EXPECT_FALSE(pauseMusic->isOn) << "the pause panel shows the switch set in the menu";
    // Loads the settings anew, so the checks below look at what the clicks stored and not at the
    // static switches.
    const GameSettings kept = GameSettings::load();
    EXPECT_FALSE(kept.music) << "a new launch starts with the switches as they were left";
    EXPECT_FALSE(kept.sound);
    eng::Prefs::close();
}

}  // namespace

// ---- content ---------------------------------------------------------------------------------

namespace {

// The Tiled template as a level designer places it: a map object that names only the template.
TEST_F(SoundEngineTest, TheTemplatePlacesAServiceWithEveryClip) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("leapling_sound_" + std::to_string(::getpid()));
    fs::create_directories(root / "templates");
    fs::create_directories(root / "recipes");
    fs::create_directories(root / "Prefabs");
    fs::path src = fs::path(LEAPLING_SOURCE_DIR) / "assets";
    // Only the template and its recipe are copied, so the map has to find everything it needs
    // through these two files.
    fs::copy_file(src / "templates/SoundEngine.tj", root / "templates/SoundEngine.tj");
    fs::copy_file(src / "recipes/SoundEngine.json", root / "recipes/SoundEngine.json");
    // The template path is relative to Prefabs, so templates has to be its sibling folder.
    std::ofstream(root / "Prefabs/Menu.tmj") << R"({
      "type": "map", "version": "1.8", "orientation": "orthogonal", "renderorder": "right-down",
      "infinite": false, "width": 10, "height": 10, "tilewidth": 16, "tileheight": 16,
      "nextlayerid": 2, "nextobjectid": 2, "tilesets": [],
      "layers": [{"id": 1, "name": "Objects", "type": "objectgroup", "visible": true,
                  "opacity": 1, "x": 0, "y": 0, "draworder": "topdown",
                  "objects": [{"id": 1, "template": "../templates/SoundEngine.tj",
                               "x": 16, "y": 16}]}]})";
    eng::MapBuilder::setContentRoot(root);
    auto built = eng::MapBuilder::loadResource("Prefabs/Menu", nullptr);
    // The content root is global. It is put back and the folder deleted before the first
    // assertion, because a failing ASSERT leaves the test at once and would skip the cleanup.
    eng::MapBuilder::setContentRoot(src);
    fs::remove_all(root);
    ASSERT_TRUE(built) << built.error();
    rt.run(1);
    SoundEngine* s = SoundEngine::instance.get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->object().parent(), nullptr) << "moved to the root to survive scene changes";
    EXPECT_TRUE(s->_soundWin);
    EXPECT_TRUE(s->_soundEnemygetDameFromStarEffect);
    EXPECT_EQ(s->_AUdioSourceSFX.size(), 3u);
    EXPECT_EQ(Audio::played(), std::vector<std::string>{"_soundBG1"});
}

}  // namespace

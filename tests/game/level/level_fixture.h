#pragma once
// A fresh runtime with the physics world, the real sound service (its recipe and built
// clips, on the silent back end), an in-memory preferences store and fresh progress. The
// interface is a recording stand-in; the hero is a stand-in HeroView. Loading the level map
// is recorded instead of building anything.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_classes.h"
#include "engine/core/core.h"
#include "engine/levels/levels_classes.h"
#include "engine/levels/recipe.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_classes.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render_classes.h"
#include "engine/tween/tween_classes.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_classes.h"
#include "game/level/Door.h"
#include "game/level/FadingInGame.h"
#include "game/level/LevelCamera.h"
#include "game/level/LevelClasses.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelPanels.h"
#include "game/level/MyGameManager.h"
#include "game/progress/score_control.h"
#include "game/sound/SoundClasses.h"
#include "game/sound/SoundEngine.h"
#include "tests/game/hero_stand_in.h"
#include "tests/support/fresh_engine.h"

// The interface, recording what the level asks of it.
class RecordingPanels : public eng::Component, public LevelPanels {
    LP_COMPONENT(RecordingPanels, eng::Component)
  public:
    eng::Ref<eng::SceneObject> ui, pause, gameOver, win, next;
    std::vector<std::string> reveals;  // panels asked for with the delayed reveal
    int time = -1;                     // the last time shown

    void onCreate() override {
        ui = object().addChild("PanelUI");
        pause = object().addChild("PanelPause");
        gameOver = object().addChild("PanelGameOver");
        win = object().addChild("PanelWin");
        next = win->addChild("ButtonNext");
        setActivePanel(ui.get());
    }
    eng::SceneObject* playPanel() const override { return ui.get(); }
    eng::SceneObject* gameOverPanel() const override { return gameOver.get(); }
    eng::SceneObject* winPanel() const override { return win.get(); }
    eng::SceneObject* nextButton() const override { return next.get(); }
    void setActivePanel(eng::SceneObject* obj) override {
        for (eng::SceneObject* p : {ui.get(), pause.get(), gameOver.get(), win.get()})
            p->setActive(false);
        if (obj) obj->setActive(true);
    }
    void setActivePanel(eng::SceneObject* obj, float) override {
        setActivePanel(nullptr);
        reveals.push_back(obj ? obj->name() : "<none>");
    }
    void SetPlayerTime(int i) override { time = i; }

    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (eng::SceneObject* p : {ui.get(), pause.get(), gameOver.get(), win.get()})
            if (p->activeSelf()) out.push_back(p->name());
        return out;
    }
};

class LevelTest : public FreshEngine {
  protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        // The level's and the sound's classes, and the stand-in under the hero's class name.
        eng::registerPhysicsClasses();
        eng::registerRenderClasses();
        eng::registerUiClasses();
        eng::registerAudioClasses();
        eng::registerLevelsClasses();
        eng::registerTweenClasses();
        game::registerSoundClasses();
        game::registerLevelClasses();
        eng::registerComponent<HeroStandIn>();
        rt.reset();
        startFreshRun();
        eng::Prefs::openInMemory();
        // Every level has content here; a test that needs a missing one says so.
        LevelManager::setLevelExistsCheck(
            [](int level) { return level <= ScoreControl::MAX_LEVEL; });
        eng::Audio::useSilentBackend();
        eng::Layers::setName(kPlayerLayer, "Player");
        eng::Layers::setName(kGroundLayer, "Ground");
        SoundEngine::instance = nullptr;
        MyGameManager::instance = nullptr;
        Door::instance = nullptr;
        FadingInGame::instance = nullptr;
        LevelManager::m_level = 0;
        loaded.clear();
        rt = std::make_unique<eng::Runtime>();
        eng::PhysicsWorld::get();
        eng::TweenSystem::ensure();
        rt->registerScene(LevelManager::kLevelMapScene, [this](eng::Runtime&) {
            loaded.push_back(LevelManager::kLevelMapScene);
        });
        std::string error;
        eng::SceneObject* sound = eng::Recipes::prototype("SoundEngine", &error);
        ASSERT_TRUE(sound) << error;
        rt->instantiate(*sound);
        panels = rt->create("Canvas")->add<RecordingPanels>();
        rt->frame(0);
        SoundEngine::instance->stopSound();  // the menu music it starts with
        eng::Audio::clearRecord();
    }
    void TearDown() override {
        LevelManager::setLevelExistsCheck({});
        rt.reset();
    }

    // A referee with `seconds` on the clock, started.
    MyGameManager& referee(float seconds) {
        auto* m = rt->create("GameManager")->add<MyGameManager>();
        m->m_timerCountDown = seconds;
        rt->frame(0);
        return *m;
    }
    // A hero stand-in: a 1 x 1 dynamic box on the "Player" layer, tagged "Player".
    HeroStandIn& hero(eng::Vec2 at, float gravityScale = 1) {
        eng::SceneObject* o = rt->create("Hero");
        o->setTag("Player");
        o->setLayer(kPlayerLayer);
        o->setPosition(at);
        auto* body = o->add<eng::PhysicsBody>();
        body->gravityScale = gravityScale;
        o->add<eng::BoxCollision>();
        auto* h = o->add<HeroStandIn>();
        h->heroBody = body;
        return *h;
    }
    // A trigger area of `size` centred at `at`, carrying component T.
    template <class T>
    T& area(eng::Vec2 at, eng::Vec2 size, const std::string& name = "Area") {
        eng::SceneObject* o = rt->create(name);
        o->setPosition(at);
        auto* box = o->add<eng::BoxCollision>();
        box->size = size;
        box->isTrigger = true;
        return *o->add<T>();
    }
    void runFor(double seconds) {
        const int frames = static_cast<int>(seconds / kDt + 0.5);
        for (int i = 0; i < frames; ++i) rt->frame(kDt);
    }
    static int played(const std::string& name) {
        int n = 0;
        for (const std::string& p : eng::Audio::played()) n += p == name;
        return n;
    }
    static bool musicPlaying() {
        SoundEngine* s = SoundEngine::instance.get();
        return s && s->_AUdioSourceBG && s->_AUdioSourceBG->mainPlaying();
    }

    static constexpr int kPlayerLayer = 8, kGroundLayer = 10;
    std::unique_ptr<eng::Runtime> rt;
    RecordingPanels* panels = nullptr;
    std::vector<std::string> loaded;
};

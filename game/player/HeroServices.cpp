#include "game/player/HeroServices.h"

#include <map>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/render/ortho_camera.h"
#include "engine/render/particle_effect.h"
#include "game/enemies/EnemyServices.h"
#include "game/level/MyGameManager.h"
#include "game/sound/SoundEngine.h"
#include "game/ui/GUIInGame.h"

namespace hero_services {

namespace {

const eng::SoundClip* clipOf(SoundEngine& s, Clip clip) {
    switch (clip) {
        case Clip::Jump1:
            return &s._soundJump1;
        case Clip::JumpOnGround:
            return &s._soundJumpOnGround;
        case Clip::PlayerGetHurt:
            return &s._soundPlayerGetHurt;
        case Clip::PlayerDie:
            return &s._soundPlayerDie;
        case Clip::Lose:
            return &s._soundLose;
        case Clip::Fire:
            return &s._soundFire;
        case Clip::FireCollectBox:
            return &s._soundFireCollectBox;
    }
    return nullptr;
}

std::map<std::pair<std::string, std::string>, Operation>& operations() {
    static std::map<std::pair<std::string, std::string>, Operation> table;
    return table;
}

MyGameManager* referee() {
    // The referee may start after the hero in the same frame: then it is found directly.
    MyGameManager* r = MyGameManager::instance.get();
    if (!r && eng::Runtime::exists()) r = eng::runtime().findComponent<MyGameManager>();
    return r;
}

GUIInGame* gui() {
    return GUIInGame::instance.get();
}

eng::Routine shake(float seconds, float amount) {
    const double end = eng::gameClock().time() + seconds;
    while (eng::gameClock().time() < end) {
        if (eng::OrthoCamera* cam = eng::OrthoCamera::main())
            cam->viewOffset = {eng::Random::range(-amount, amount),
                               eng::Random::range(-amount, amount)};
        co_await eng::nextFrame();
    }
    if (eng::OrthoCamera* cam = eng::OrthoCamera::main()) cam->viewOffset = {};
}

}  // namespace

void playOneShot(Clip clip) {
    SoundEngine* s = SoundEngine::getInstance();
    if (!s) return;
    if (const eng::SoundClip* c = clipOf(*s, clip)) s->PlayOneShot(*c);
}

void playLevelMusic() {
    if (SoundEngine* s = SoundEngine::getInstance()) s->PlayLoop(s->_soundBG2);
}

void stopMusic() {
    if (SoundEngine* s = SoundEngine::getInstance()) s->stopSound();
}

void shakeCamera(eng::Component& owner, float seconds, float amount) {
    owner.startRoutine(shake(seconds, amount));
}

void setEffectPlaying(eng::ParticleEffect* effect, bool playing) {
    if (!effect) return;
    if (playing && !effect->isPlaying()) effect->play();
    if (!playing && effect->isPlaying()) effect->stop();
}

void playBurst(eng::ParticleEffect* effect) {
    if (effect) effect->play();
}

bool levelFinished() {
    MyGameManager* r = referee();
    return r && r->m_isGameFinish;
}

bool levelWon() {
    MyGameManager* r = referee();
    return r && r->m_isGameFinish && r->m_isGameWon;
}

bool levelLost() {
    MyGameManager* r = referee();
    return r && r->isLost();
}

void setLevelFinished(bool finished) {
    if (MyGameManager* r = referee()) r->m_isGameFinish = finished;
}

void showGameOverPanel() {
    if (GUIInGame* g = gui()) {
        g->setActivePanel(g->m_PanelGameOver.get(), 1.f);
        g->CheckAndfShowButtonAdsReward();
    }
}

void showPlayPanel() {
    if (GUIInGame* g = gui()) g->setActivePanel(g->m_PanelUI.get());
}

void showCoins(int coins) {
    if (GUIInGame* g = gui()) g->SetPlayerCoin(coins);
}

void showGun(int shots) {
    if (GUIInGame* g = gui()) g->SetGun(shots);
}

eng::Component* componentNamed(const eng::SceneObject& object, const std::string& className) {
    const eng::ComponentClass* cls = eng::ComponentClass::find(className);
    if (!cls) return nullptr;
    for (auto& c : object.components())
        if (c->componentClass().isA(*cls) && !c->lifecycle().destroyed) return c.get();
    return nullptr;
}

bool isDead(const eng::Component& component) {
    const eng::FieldInfo* f = component.componentClass().findField("isDie");
    if (!f) return false;
    nlohmann::json v = f->write(component);
    return v.is_boolean() && v.get<bool>();
}

void defineOperation(const std::string& className, const std::string& operation, Operation fn) {
    operations()[{className, operation}] = std::move(fn);
}

bool callOperation(eng::Component& component, const std::string& operation) {
    for (const eng::ComponentClass* cls = &component.componentClass(); cls; cls = cls->base()) {
        auto it = operations().find({cls->name(), operation});
        if (it != operations().end() && it->second) {
            it->second(component);
            return true;
        }
    }
    return false;
}

}  // namespace hero_services

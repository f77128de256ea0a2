#include "game/sound/SoundEngine.h"

#include <utility>

#include "engine/levels/recipe.h"

namespace {

using Clip = eng::SoundClip SoundEngine::*;
// The clip fields in their declared order, to name a played clip after its field.
const std::pair<const char*, Clip> kClipFields[] = {
    {"_soundBG1", &SoundEngine::_soundBG1},
    {"_soundBG2", &SoundEngine::_soundBG2},
    {"_soundclick", &SoundEngine::_soundclick},
    {"_soundBrickBreak", &SoundEngine::_soundBrickBreak},
    {"_soundBrickStone", &SoundEngine::_soundBrickStone},
    {"_soundReadyGo", &SoundEngine::_soundReadyGo},
    {"_soundJump1", &SoundEngine::_soundJump1},
    {"_soundJump2", &SoundEngine::_soundJump2},
    {"_soundFire", &SoundEngine::_soundFire},
    {"_soundAddCoin", &SoundEngine::_soundAddCoin},
    {"_soundAddMushRoom", &SoundEngine::_soundAddMushRoom},
    {"_soundAddGun", &SoundEngine::_soundAddGun},
    {"_soundAddStar", &SoundEngine::_soundAddStar},
    {"_soundJumpHeadEnemy", &SoundEngine::_soundJumpHeadEnemy},
    {"_soundJumpOnGround", &SoundEngine::_soundJumpOnGround},
    {"_soundPlayerGetHurt", &SoundEngine::_soundPlayerGetHurt},
    {"_soundPlayerDie", &SoundEngine::_soundPlayerDie},
    {"_soundFireCollectBox", &SoundEngine::_soundFireCollectBox},
    {"_soundEnemygetDameFromStarEffect", &SoundEngine::_soundEnemygetDameFromStarEffect},
    {"_soundLose", &SoundEngine::_soundLose},
    {"_soundWin", &SoundEngine::_soundWin},
};

}  // namespace

SoundEngine* SoundEngine::getInstance() {
    if (instance) return instance;
    if (!eng::Runtime::exists()) return nullptr;
    eng::SceneObject* o = eng::runtime().create("SoundEngine");
    o->keepAcrossScenes();
    auto* empty = o->add<SoundEngine>();
    empty->placeholder_ = true;
    instance = empty;
    return empty;
}

SoundEngine* SoundEngine::createFromContent() {
    if (instance && !instance->placeholder_) return instance;
    if (!eng::Runtime::exists()) return nullptr;
    eng::SceneObject* proto = eng::Recipes::prototype("SoundEngine");
    if (!proto) return nullptr;  // logged by the recipe reader
    eng::SceneObject* o = eng::runtime().instantiate(*proto);
    o->keepAcrossScenes();  // before its start: a scene change in the same frame keeps it
    return o->get<SoundEngine>();
}

std::string SoundEngine::clipFieldName(const eng::SoundClip& clip) const {
    for (const auto& [name, member] : kClipFields)
        if ((this->*member).name == clip.name) return name;
    return clip.name;
}

void SoundEngine::PlayOneShot(const eng::SoundClip& clip) {
    if (!clip || !m_isSoundSFX) return;
    int count = static_cast<int>(_AUdioSourceSFX.size());
    if (count == 0) return;  // content without a pool: nothing to play on
    _curentSFX = _curentSFX >= count - 1 ? 0 : _curentSFX + 1;
    if (eng::SoundSource* s = _AUdioSourceSFX[_curentSFX])
        s->playOneShot(clip, 1, clipFieldName(clip));
}

void SoundEngine::PlayOneShot(eng::SoundSource* source, const eng::SoundClip& clip) {
    if (!clip || !m_isSoundSFX || !source) return;
    source->playOneShot(clip, 1, clipFieldName(clip));
}

void SoundEngine::PlayLoop(const eng::SoundClip& clip) {
    eng::SoundSource* bg = _AUdioSourceBG;
    if (!m_isSoundMusic || !bg || !clip) return;
    bg->clip = clip;
    bg->loop = true;
    bg->play(clipFieldName(clip));
}

void SoundEngine::stopSound() {
    if (eng::SoundSource* bg = _AUdioSourceBG) bg->stop();
}

void SoundEngine::onStart() {
    SoundEngine* live = instance;
    if (live && live != this && live->placeholder_) {
        // An empty service made before this one started plays nothing: this one takes over,
        // rather than leaving the whole run silent.
        eng::runtime().destroy(&live->object());
        live = nullptr;
    }
    if (live && live != this) {
        eng::log("Destroy This");
        eng::runtime().destroy(&object());
    } else {
        if (object().parent()) object().setParent(nullptr);  // only a root survives scenes
        object().keepAcrossScenes();
        instance = this;
    }
    instance->PlayLoop(instance->_soundBG1);
}

void SoundEngine::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

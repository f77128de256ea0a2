/*
 * Plays the game's effects and music through one service object kept in `instance`. A GameClip
 * value indexes kClipFields, which leads to the service's clip field and to the name passed along
 * with each play call. The free functions at the end go through getInstance(), which makes an
 * empty placeholder when no service is live. onStart() settles who stays: a real service replaces
 * a placeholder, while a second real one destroys itself. The two static switches gate new sounds
 * and are shared by whatever service is live.
 */
#include "game/sound/SoundEngine.h"

#include <iterator>
#include <utility>

#include "engine/levels/recipe.h"
#include "game/progress/GameSettings.h"

namespace {

using Clip = eng::SoundClip SoundEngine::*;
// The clip fields in the clip table's order, to name a played clip after its field.
struct ClipField {
    const char* name;
    Clip member;
};
constexpr ClipField kClipFields[] = {
#define LEAPLING_CLIP_ROW(name, field) {#field, &SoundEngine::field},
    LEAPLING_GAME_CLIPS(LEAPLING_CLIP_ROW)
#undef LEAPLING_CLIP_ROW
};
// GameClip values index this table directly, so its row count has to match kGameClipCount.
static_assert(std::size(kClipFields) == kGameClipCount);

}  // namespace

SoundEngine* SoundEngine::getInstance() {
    if (instance) return instance.get();
    if (!eng::Runtime::exists()) return nullptr;
    eng::SceneObject* o = eng::runtime().create("SoundEngine");
    o->keepAcrossScenes();
    auto* empty = o->add<SoundEngine>();
    empty->placeholder_ = true;
    // Set here rather than in onStart(), so further calls before the start get this same
    // placeholder.
    instance = empty;
    return empty;
}

SoundEngine* SoundEngine::createFromContent() {
    // A placeholder does not count as an existing service. The new one becomes `instance` only in
    // its onStart().
    if (instance && !instance->placeholder_) return instance.get();
    if (!eng::Runtime::exists()) return nullptr;
    eng::SceneObject* proto = eng::Recipes::prototype("SoundEngine");
    if (!proto) return nullptr;  // logged by the recipe reader
    eng::SceneObject* o = eng::runtime().instantiate(*proto);
    o->keepAcrossScenes();  // before its start: a scene change in the same frame keeps it
    return o->get<SoundEngine>();
}

std::string SoundEngine::clipFieldName(const eng::SoundClip& clip) const {
    // Clips are matched by name and the first row wins: two fields holding the same clip both
    // report the earlier field.
    for (const auto& [name, member] : kClipFields)
        if ((this->*member).name == clip.name) return name;
    return clip.name;
}

void SoundEngine::PlayOneShot(const eng::SoundClip& clip) {
    if (!clip || !m_isSoundSFX) return;
    int count = static_cast<int>(_AUdioSourceSFX.size());
    if (count == 0) return;  // content without a pool: nothing to play on
    // With 4 sources and the index at 0, effects go to 1, 2, 3, then 0 again. The >= also brings
    // an index beyond a smaller pool back to 0.
    _curentSFX = _curentSFX >= count - 1 ? 0 : _curentSFX + 1;
    if (eng::SoundSource* s = _AUdioSourceSFX[_curentSFX].get())
        s->playOneShot(clip, 1, clipFieldName(clip));
}

void SoundEngine::PlayOneShot(eng::SoundSource* source, const eng::SoundClip& clip) {
    if (!clip || !m_isSoundSFX || !source) return;
    source->playOneShot(clip, 1, clipFieldName(clip));
}

void SoundEngine::PlayLoop(const eng::SoundClip& clip) {
    eng::SoundSource* bg = _AUdioSourceBG.get();
    // A request made while music is off is dropped, not remembered; switching music on needs a new
    // PlayLoop() call.
    if (!m_isSoundMusic || !bg || !clip) return;
    bg->clip = clip;
    bg->loop = true;
    bg->play(clipFieldName(clip));
}

void SoundEngine::stopSound() {
    if (eng::SoundSource* bg = _AUdioSourceBG.get()) bg->stop();
}

void SoundEngine::onStart() {
    SoundEngine* live = instance.get();
    if (live && live != this && live->placeholder_) {
        // An empty service made before this one started plays nothing: this one takes over,
        // rather than leaving the whole run silent.
        eng::runtime().destroy(&live->object());
        // With the placeholder out of the way, the next test falls through to the branch that
        // makes this service the instance.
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
    // Goes through `instance`, not `this`: when this object is a duplicate on its way out, the
    // surviving service starts the menu music again.
    instance->PlayLoop(instance->_soundBG1);
}

void SoundEngine::loadSwitches() {
    const GameSettings kept = GameSettings::load();
    m_isSoundMusic = kept.music;
    m_isSoundSFX = kept.sound;
}

void SoundEngine::onDestroy() {
    // A duplicate or a replaced placeholder is destroyed while another service holds `instance`;
    // clearing it then would lose the live one.
    if (instance.get() == this) instance = nullptr;
}

const eng::SoundClip& SoundEngine::clip(GameClip which) const {
    // The value is not range-checked: it must be a clip of the table, below kGameClipCount.
    return this->*kClipFields[static_cast<int>(which)].member;
}

void SoundEngine::PlayOneShot(GameClip which) {
    PlayOneShot(clip(which));
}

std::string_view clipFieldName(GameClip clip) {
    return kClipFields[static_cast<int>(clip)].name;
}

void playClip(GameClip clip) {
    if (SoundEngine* s = SoundEngine::getInstance()) s->PlayOneShot(clip);
}

void playMusic(GameClip clip) {
    if (SoundEngine* s = SoundEngine::getInstance()) s->PlayLoop(s->clip(clip));
}

void stopMusic() {
    if (SoundEngine* s = SoundEngine::getInstance()) s->stopSound();
}

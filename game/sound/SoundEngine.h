#pragma once
// The game's one sound service: the game's clips, one looping music source and a small pool of
// effect sources, and the two class-wide switches (music, effects). Every other part of the
// game plays sound only through it, naming the clip from the clip table (GameClips.h):
//
//     playClip(GameClip::AddCoin);
//
// The service's object belongs to the first scene (the main menu) and survives every later
// scene change; a second service that starts removes itself ("Destroy This"), so there is one
// for the whole run. Sounds go into the audio record under their field names ("_soundWin").
//
// The switches hold across scenes and launches: the game sets them from the player's settings
// (GameSettings) at start-up, and the switches write them back.

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "game/sound/GameClips.h"

class SoundEngine : public eng::Component {
    LP_COMPONENT(SoundEngine, eng::Component)
  public:
    static inline bool m_isSoundSFX = true;
    static inline bool m_isSoundMusic = true;
    static inline eng::Ref<SoundEngine> instance;
    // Sets the switches from the player's settings in the store (the game does it at start-up).
    static void loadSwitches();

    // The clips, one field each, in the order of the clip table.
#define LEAPLING_CLIP_FIELD(name, field) LP_FIELD(eng::SoundClip, field);
    LEAPLING_GAME_CLIPS(LEAPLING_CLIP_FIELD)
#undef LEAPLING_CLIP_FIELD

    LP_FIELD(eng::Ref<eng::SoundSource>, _AUdioSourceBG);
    LP_FIELD(std::vector<eng::Ref<eng::SoundSource>>, _AUdioSourceSFX);

    // The live service. Without one, an empty service (no clips, no sources) is made and
    // becomes the instance; it plays nothing, and a real service that starts later takes over.
    static SoundEngine* getInstance();
    // Makes the service from its content (assets/recipes/SoundEngine.json) unless a real one
    // exists: for runs that start past the main menu (a level opened directly, the simulator).
    // It takes over at its start like the menu's service would.
    static SoundEngine* createFromContent();

    // The field holding the clip.
    const eng::SoundClip& clip(GameClip which) const;
    void PlayOneShot(GameClip which);

    // One effect from the pool: the pool index advances first, then the clip plays on that
    // source over whatever it still plays. Nothing when the clip is missing or effects are off.
    void PlayOneShot(const eng::SoundClip& clip);
    // One effect on the caller's own source. Nothing when the clip is missing or effects are off.
    void PlayOneShot(eng::SoundSource* source, const eng::SoundClip& clip);
    // Music: only with music on, a music source and the clip; the clip loops from its beginning.
    void PlayLoop(const eng::SoundClip& clip);
    // Stops the music, whatever the switches say; effects already playing go on.
    void stopSound();

    int curentSFX() const {
        return _curentSFX;
    }
    // The clip field that names this clip ("_soundWin"), or the clip's own name.
    std::string clipFieldName(const eng::SoundClip& clip) const;
    // Made by getInstance() with nothing to play.
    bool isPlaceholder() const {
        return placeholder_;
    }

    void onStart() override;
    void onDestroy() override;

  private:
    // The pool index of the source that played the last effect.
    LP_FIELD(int, _curentSFX, = 0);
    bool placeholder_ = false;
};

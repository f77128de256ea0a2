#pragma once
// A door: the hero walks in, the door sound plays, the screen fades to black, and the hero
// comes out at the exit marker m_newPos of Door.instance: the door that started last, until the
// hero walks into a door, which then becomes the instance (so a level with a door in and a door
// back out works).

#include "engine/audio/audio_clip.h"
#include "engine/core/core.h"

class Door : public eng::Component {
    LP_COMPONENT(Door, eng::Component)
  public:
    LP_FIELD(eng::Ref<eng::SceneObject>, m_newPos);  // where the hero comes out
    LP_FIELD(eng::SoundClip, m_TranPortClip);        // played as the hero enters

    static inline eng::Ref<Door> instance;

    void onStart() override;
    void onTriggerEnter(eng::Collider& other) override;
};

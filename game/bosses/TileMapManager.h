#pragma once
// The level's holder of its ground tile map (the older enemies' free-cell test reads it). At
// start it also has the physics ignore every contact between two objects on layer 12 (the
// "BossArea" layer of the content), so arena pieces on it never push each other.

#include "engine/core/core.h"

class TileMapManager : public eng::Component {
    LP_COMPONENT(TileMapManager, eng::Component)
  public:
    static constexpr int kSelfIgnoringLayer = 12;

    static inline eng::Ref<TileMapManager> instance;

    LP_FIELD(eng::Ref<eng::SceneObject>, m_TileMapGround);

    void onStart() override;
};

#pragma once
// The level map until the real one exists: a title and one button that plays level 1-1. Its
// canvas is the recipe kRecipe; buildLevelMapScene() puts it in a scene.

#include "engine/core/core.h"

class LevelMapPlaceholder : public eng::Component {
    LP_COMPONENT(LevelMapPlaceholder, eng::Component)
  public:
    static constexpr const char* kRecipe = "LevelMap";

    LP_FIELD(int, m_level, = 1);  // the level its button plays

    void onStart() override;
    void ButtonPlay();
};

// Builds the placeholder map scene into the current scene (a scene builder for
// eng::Runtime::registerScene). False when the recipe cannot be read (logged).
bool buildLevelMapScene(eng::Runtime& rt);

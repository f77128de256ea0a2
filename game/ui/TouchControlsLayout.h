#pragma once
// Lays out the on-screen controls of a level as the player set them: their size, their opacity,
// and the side they sit on (left-handed: the stick on the right, the buttons on the left).
// It sits on the level's interface canvas, takes each control's place in the content as the
// base at start, and lays them out again whenever the settings change.

#include <vector>

#include "engine/core/core.h"
#include "game/progress/GameSettings.h"

class TouchControlsLayout : public eng::Component {
    LP_COMPONENT(TouchControlsLayout, eng::Component)
  public:
    void onStart() override;

    void apply(const GameSettings& settings);
    // Every layout of the scene, for settings just changed.
    static void applyEverywhere(const GameSettings& settings);

  private:
    struct Base {
        eng::Ref<eng::SceneObject> object;
        eng::Vec2 anchorMin, anchorMax, pivot, offset, size;
        float hitMargin = 0;
    };
    std::vector<Base> bases_;
    bool taken_ = false;
};

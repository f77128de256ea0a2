#pragma once
// What both boss fights share: the hero's whereabouts, the straight glide toward a point, the
// end of the fight, and two content helpers their animator graphs use (a hop, and cues at a
// point of a clip).

#include <optional>

#include "engine/animator/state_behaviour.h"
#include "engine/core/core.h"
#include "engine/core/enum_names.h"

namespace boss_steps {

// Seconds between the killing shot and the win panel.
constexpr double kWinPanelDelay = 3.0;
// The win panel's own entrance delay, as setActivePanel takes it.
constexpr float kWinPanelReveal = 1.f;

// The hero's position, or none while there is no hero.
std::optional<eng::Vec2> heroPosition();
// Moves the object's (x, y) straight toward `target` by at most `maxStep`, never past it; z := 0.
void glideToward(eng::SceneObject& object, eng::Vec2 target, float maxStep);
// The level is over, and won, from the killing shot on: the hero's contacts, droppers and the
// countdown stop, while the hero stays steerable until the win panel.
void finishLevel();
// The win: the in-level panels give way to the win panel, progress is unlocked (the music
// stops), the win fanfare plays.
void winLevel();

}  // namespace boss_steps

// A hop for a state whose motion the clip alone cannot give: on entry (and every `every`
// seconds while the state lasts, when `every` > 0) the body's vertical velocity := `upSpeed`.
// Only from the ground, so a hop never doubles in the air.
class BossHopBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(BossHopBehaviour)
  public:
    LP_STATE_FIELD(float, upSpeed, = 8.f);
    LP_STATE_FIELD(float, every, = 0.f);

    void onStateEnter(eng::SpriteAnimator& animator) override;
    void onStateUpdate(eng::SpriteAnimator& animator) override;

  private:
    void hop();
    float sinceHop_ = 0;
};

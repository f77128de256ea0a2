#pragma once
// The level's door transition, on the interface: the panels go, the full-screen overlay `a`
// fades to black over kToBlackSeconds, the hero is moved to the door's exit and the camera
// jumps onto it, the overlay fades back over kFromBlackSeconds, and the play panel returns.
// Play goes on meanwhile (input and physics are not stopped); the hero moves only at the
// moment the screen is fully black. A level that ends during the transition keeps its ending:
// the hero stays where it is and the panels are left to the win or game-over reveal.

#include "engine/core/core.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_image.h"

class FadingInGame : public eng::Component {
    LP_COMPONENT(FadingInGame, eng::Component)
  public:
    // Short: a door takes the hero as soon as he walks in, and the screen is only black for
    // the blink in which he changes place.
    static constexpr float kToBlackSeconds = 0.25f;
    static constexpr float kFromBlackSeconds = 0.5f;

    LP_FIELD(eng::Ref<eng::UiImage>, a);  // black overlay, transparent while playing

    static inline eng::Ref<FadingInGame> instance;

    void onStart() override;

    void ChangeToblack();
    void ChangeFromblack();
    void FadingCompleted();

    // Moves the object tagged "Player" to Door.instance's exit and makes the camera jump onto
    // it; a missing hero or exit is logged and skipped.
    static void moveHeroToDoorExit();

  private:
    // Fades the overlay's alpha (black) to `alpha`, then calls `then`; without an overlay the
    // step is immediate.
    void fadeOverlay(float alpha, float seconds, void (FadingInGame::*then)());

    eng::Tween fade_;
};

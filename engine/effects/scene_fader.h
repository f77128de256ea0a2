#pragma once
// The fade-to-colour scene loader every scene change of the game goes through:
//
//     SceneFader::fade("MapSelect", Color::black(), 1);
//
// A full-screen overlay fades in to the colour, the scene is loaded (Runtime::loadScene, at
// the end of the frame the overlay became opaque), and the overlay fades out again over the
// new scene; then it removes itself. `speed` is the change of opacity per second: speed 1
// takes one second each way, speed 2 half a second. The fade counts real time, so it runs
// while the game is paused (time scale 0), and its object is kept across the scene change.
//
// One fade at a time: asking again while a fade runs is ignored (and logged), so a button
// pressed twice loads its scene once. isFading() tells the interface to hold its input.
// The overlay is drawn above everything, in the Interface sorting layer at kOverlayOrder.

#include <string>

#include "engine/core/core.h"
#include "engine/render/drawable.h"

namespace eng {

class SceneFader : public Component, public Drawable {
    LP_COMPONENT(SceneFader, Component)
  public:
    static constexpr int kOverlayOrder = 1 << 20;
    enum class Phase { In, Loading, Out, Done };

    // Starts a fade to `scene`; false when one is already running (nothing changes then).
    static bool fade(const std::string& scene, Color color = Color::black(), float speed = 1);
    static bool isFading();
    static SceneFader* active();

    const std::string& targetScene() const { return scene_; }
    Phase phase() const { return phase_; }
    float opacity() const { return alpha_; }

    void onFrame() override;
    void draw(DrawList& list) override;

  private:
    std::string scene_;
    Color color_ = Color::black();
    float speed_ = 1, alpha_ = 0;
    Phase phase_ = Phase::In;
};

}  // namespace eng

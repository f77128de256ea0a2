#pragma once
// How the level's trigger areas reach the hero and the level camera.
//
// The hero is recognised by its controller's registered class ("PlayerMovement") and read
// through its registered fields, not through its header: the hero's module sits above this
// one (it depends on the interface's, which depends on this one), and modules depend one way.
//
// The camera jump is a hook the level camera sets when it starts; without one, nothing moves
// the camera (it then follows the hero at its own pace).

#include <functional>

#include "engine/core/core.h"
#include "engine/physics/body.h"

namespace level_links {

inline constexpr const char* kHeroClass = "PlayerMovement";

// The hero controller on this object, or null.
eng::Component* heroControllerOn(const eng::SceneObject& object);
// Whether the object carries the hero controller.
inline bool isHero(const eng::SceneObject& object) {
    return heroControllerOn(object) != nullptr;
}
// The sideways speed the controls ask of the hero: its moveInput × speed.
float heroSteerSpeed(const eng::Component& hero);
// The hero's body (on its object or above it), or null.
eng::PhysicsBody* heroBody(const eng::Component& hero);

// The level camera jumps onto the hero (CameraControllerScript.SetRCorrectPosWithPlayer).
void snapCameraToHero();
void setCameraSnap(std::function<void()> snap);

}  // namespace level_links

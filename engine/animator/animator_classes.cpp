/*
 * Hooks up the state dump and registers SpriteAnimator as a component.
 */
#include "engine/animator/animator_classes.h"

#include "engine/animator/animator.h"

namespace eng {

void registerAnimatorClasses() {
    addAnimatorDump();
    registerComponent<SpriteAnimator>();
}

}  // namespace eng

/*
 * Prepares the engine's global tables for fuzz targets that build components from input. A target
 * calls the function at the start of each run, before it looks up a class or builds a recipe; the
 * first call does the work and later ones return at once.
 */
#pragma once
// Every engine class registered once, so fuzzed content may name any of them.

#include "engine/animator/animator_classes.h"
#include "engine/audio/audio_classes.h"
#include "engine/core/layers.h"
#include "engine/debug/debug_classes.h"
#include "engine/effects/effects_classes.h"
#include "engine/levels/levels_classes.h"
#include "engine/levels/map_builder.h"
#include "engine/pathfinding/pathfinding_classes.h"
#include "engine/physics/physics_classes.h"
#include "engine/render/render_classes.h"
#include "engine/tween/tween_classes.h"
#include "engine/ui/ui_classes.h"
#include "tests/fuzz/fuzz_support.h"

namespace fuzz {

inline void registerEngineClasses() {
    // The initialiser of a static local runs once per process, so repeated inputs do not register
    // the classes again.
    static const bool done = [] {
        eng::registerPhysicsClasses();
        eng::registerRenderClasses();
        eng::registerLevelsClasses();
        eng::registerTweenClasses();
        eng::registerDebugClasses();
        eng::registerAnimatorClasses();
        eng::registerAudioClasses();
        eng::registerEffectsClasses();
        eng::registerPathfindingClasses();
        eng::registerUiClasses();
        eng::Layers::setName(10, "Ground");
        eng::Layers::setName(14, "Item");
        // The first use of scratchRoot() also creates the folder and copies the fixtures, so file
        // references in fuzzed content resolve against that copy.
        eng::MapBuilder::setContentRoot(scratchRoot());
        return true;
    }();
    (void)done;
}

}  // namespace fuzz

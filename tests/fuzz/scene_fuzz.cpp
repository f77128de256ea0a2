// Any bytes as a scene file in a scratch content folder (with the fixtures' recipes and maps
// to name), built into a fresh scene that then runs a few frames.

#include "engine/core/runtime.h"
#include "engine/levels/recipe.h"
#include "engine/scenes/scene_file.h"
#include "tests/fuzz/engine_classes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::registerEngineClasses();
    fuzz::writeInput("scenes/Fuzz.json", fuzz::text(data, size));
    {
        eng::Runtime rt;
        (void)eng::SceneFiles::build(rt, "Fuzz");
    }
    eng::Recipes::clear();
    eng::Log::clear();
    return 0;
}

// Any bytes as a recipe: parsed JSON goes through the recipe builder and every field codec a
// class of the engine declares; bad content comes back as an error, never a crash.

#include <nlohmann/json.hpp>

#include "engine/levels/recipe.h"
#include "tests/fuzz/engine_classes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::registerEngineClasses();
    auto json = nlohmann::json::parse(fuzz::text(data, size), nullptr, false);
    if (json.is_discarded()) return 0;
    (void)eng::Recipes::build(json, "recipes/Fuzz.json");
    eng::Log::clear();
    return 0;
}

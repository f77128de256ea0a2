// libFuzzer target for the map loader as the game uses it: any bytes as a map next to the test
// fixtures, read and, when it reads, built with every fault collected. Neither step may crash,
// hang or leak; bad content only ever comes back as messages.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/content/map_reader.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/debug/debug_classes.h"
#include "engine/levels/levels_classes.h"
#include "engine/levels/map_builder.h"
#include "engine/physics/physics_classes.h"
#include "engine/render/render_classes.h"
#include "engine/tween/tween_classes.h"

#ifndef LEAPLING_FUZZ_ROOT
#define LEAPLING_FUZZ_ROOT "."
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        eng::Log::setEcho(false);
        // Every engine class, so maps may set fields of any of them.
        eng::registerPhysicsClasses();
        eng::registerRenderClasses();
        eng::registerLevelsClasses();
        eng::registerTweenClasses();
        eng::registerDebugClasses();
        eng::Layers::setName(10, "Ground");
        eng::Layers::setName(14, "Item");
        eng::MapBuilder::setContentRoot(LEAPLING_FUZZ_ROOT);
        return true;
    }();
    (void)ready;
    static const std::filesystem::path file =
        std::filesystem::path(LEAPLING_FUZZ_ROOT) / "Prefabs/fuzz.tmj";
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto map = eng::parseMap(eng::MapBuilder::contentResources(), text, file);
    if (map) (void)eng::MapBuilder::check(map.value());
    eng::Log::clear();
    return 0;
}

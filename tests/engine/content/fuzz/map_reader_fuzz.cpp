// libFuzzer target for the Tiled map reader: any bytes as a map file next to the test
// fixtures (so tileset and template references can resolve). The reader must return a map or
// an error, never crash, hang or read outside the content root.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/content/map_reader.h"
#include "engine/content/tile_collision.h"
#include "engine/core/log.h"

#ifndef LEAPLING_FUZZ_ROOT
#define LEAPLING_FUZZ_ROOT "."
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const eng::Resources resources{LEAPLING_FUZZ_ROOT};
    static const std::filesystem::path file =
        std::filesystem::path(LEAPLING_FUZZ_ROOT) / "Prefabs/fuzz.tmj";
    static const bool quiet = (eng::Log::setEcho(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto map = eng::parseMap(resources, text, file);
    if (map) (void)eng::buildTileCollision(map.value());
    eng::Log::clear();
    return 0;
}

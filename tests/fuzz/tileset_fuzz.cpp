// Any bytes as an external tileset beside the fixtures.

#include "engine/content/map_reader.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const eng::Resources resources{fuzz::scratchRoot()};
    fuzz::writeInput("tilesets/fuzz.tsj", fuzz::text(data, size));
    (void)eng::readTileset(resources, "tilesets/fuzz", 1 + (size % 7));
    eng::Log::clear();
    return 0;
}

// Any bytes as a Tiled template beside the fixtures: read it, or say why not.

#include "engine/content/map_reader.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const eng::Resources resources{fuzz::scratchRoot()};
    fuzz::writeInput("Templates/Fuzz.tj", fuzz::text(data, size));
    (void)eng::readTemplate(resources, "Templates/Fuzz");
    eng::Log::clear();
    return 0;
}

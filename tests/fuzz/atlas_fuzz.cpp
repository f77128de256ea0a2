// Any bytes as an atlas description; frames are looked up afterwards.

#include "engine/render/atlas.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string json(fuzz::text(data, size));
    auto atlas = eng::Atlases::parse("fuzz", json, fuzz::scratchRoot().string());
    if (atlas) {
        (void)atlas->frame("coin");
        (void)atlas->frame("coin/0");
        (void)atlas->frame("");
    }
    eng::Log::clear();
    return 0;
}

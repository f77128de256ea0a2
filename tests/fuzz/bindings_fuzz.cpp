// Any bytes as the player's bindings.json: taken or refused, then the defaults come back.

#include "engine/platform/sdl_input.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto file = fuzz::writeInput("bindings.json", fuzz::text(data, size));
    (void)eng::SdlInput::loadBindings(file.string());
    eng::SdlInput::resetBindings();
    eng::Log::clear();
    return 0;
}

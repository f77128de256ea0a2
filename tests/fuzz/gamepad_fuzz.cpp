// Any bytes as a gamepad mappings file (gamecontrollerdb.txt): mappings taken or the file
// refused with one line, never a crash.

#include "engine/platform/sdl_input.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto file = fuzz::writeInput("gamecontrollerdb.txt", fuzz::text(data, size));
    (void)eng::SdlInput::loadGamepadMappings(file.string());
    eng::Log::clear();
    return 0;
}

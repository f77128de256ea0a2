// Any bytes as an input script (a recording). A script that parses must write back to text
// that parses to the same events.

#include <cstdio>
#include <cstdlib>

#include "engine/replay/input_script.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto script = eng::InputScript::parse(std::string(fuzz::text(data, size)), &error);
    if (!script) return 0;
    std::string written = script->text();
    auto again = eng::InputScript::parse(written, &error);
    if (!again || again->text() != written) {
        std::fprintf(stderr, "script does not read back: %s\n%s\n", error.c_str(), written.c_str());
        std::abort();
    }
    return 0;
}

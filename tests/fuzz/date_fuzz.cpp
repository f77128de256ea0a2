// Any bytes as a saved date-time. A text that parses must format to a text that parses to the
// same moment.

#include <cstdio>
#include <cstdlib>

#include "game/progress/local_time.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto time = parseLocalTime(fuzz::text(data, size));
    if (!time) return 0;
    std::string written = formatLocalTime(*time);
    auto again = parseLocalTime(written);
    if (!again || *again != *time) {
        std::fprintf(stderr, "'%s' does not read back\n", written.c_str());
        std::abort();
    }
    return 0;
}

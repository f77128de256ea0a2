// Any bytes as a route (the steps a replay is derived from).

#include "engine/replay/route.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    (void)eng::Route::parse(std::string(fuzz::text(data, size)), "level_1_1.route", &error);
    return 0;
}

// Any bytes as layers.json: applied to the layer table or refused with a reason, and the
// table still answers every question afterwards.

#include <nlohmann/json.hpp>

#include "engine/core/layers.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (eng::Log::setEcho(false), true);
    (void)quiet;
    auto json = nlohmann::json::parse(fuzz::text(data, size), nullptr, false);
    if (json.is_discarded()) return 0;
    std::string error;
    if (eng::Layers::configure(json, &error)) {
        for (int a = 0; a < 32; ++a) {
            (void)eng::Layers::collisionMask(a);
            (void)eng::Layers::maskNames(eng::LayerMask::of(a));
        }
        (void)eng::Layers::mask("Ground,Item,Nothing", &error);
    }
    eng::Layers::resetDefaults();
    eng::Log::clear();
    return 0;
}

// Any bytes as an animator graph file: loaded with every content error collected.

#include <vector>

#include "engine/animator/graph_library.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        eng::AnimationGraphs::setDirectory(fuzz::scratchRoot().string());
        // No atlases here: every sprite counts as having frames, so the graph itself is read.
        eng::AnimationGraphs::setFrameCounter(
            [](const std::string&, const std::string&) { return 4; });
        return true;
    }();
    (void)ready;
    auto file = fuzz::writeInput("animators/fuzz.json", fuzz::text(data, size));
    std::vector<std::string> errors;
    (void)eng::AnimationGraphs::loadFile(file.string(), errors);
    eng::Log::clear();
    return 0;
}

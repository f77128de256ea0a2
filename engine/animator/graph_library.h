#pragma once
// Where animators find their graphs: assets/animators/<name>.json, loaded once and shared.
// The folder is $LEAPLING_ASSETS/animators when that variable is set, else assets/animators
// under the working directory; frame counts come from the atlases' frame tables
// (<assets>/atlases/<atlas>.json) unless a state gives "frames" itself.

#include <memory>
#include <string>
#include <vector>

#include "engine/animator/animator_graph.h"

namespace eng {

class AnimationGraphs {
  public:
    // The graph of that name, loaded on first use; null (and one log line) when it is
    // missing or unusable. Content errors are logged with the graph's name.
    static std::shared_ptr<const AnimationGraph> get(const std::string& name);
    // A graph made by code (tests, tools): served by get() under its name.
    static void add(std::shared_ptr<const AnimationGraph> graph);
    // Loads a file, returning every content error; does not cache.
    static std::shared_ptr<AnimationGraph> loadFile(const std::string& path,
                                                    std::vector<std::string>& errors);

    static void setDirectory(std::string assetsRoot);  // the content root, not .../animators
    static const std::string& assetsRoot();
    static void setFrameCounter(FrameCounter counter);
    // Counts frames in <assets>/atlases/<atlas>.json (the default counter).
    static int countAtlasFrames(const std::string& atlas, const std::string& sprite);
    // Forgets every loaded graph (tests; content reloads).
    static void clear();
};

}  // namespace eng

#pragma once
// Runs the path followers once per frame in the runtime's afterFrame phase, after the
// animators and the tweens, so a state callback that switches a follower on or off counts
// in the same frame. Each follower first takes its target setter's destination. Made on first
// use; owned by the runtime. Followers run in the order they were made.

#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/step_list.h"

namespace eng {

class PathFollower;

class PathSystem : public System {
  public:
    static constexpr int kOrder = 10;

    static PathSystem& ensure();
    int order() const override { return kOrder; }
    void afterFrame() override;

    void add(PathFollower* f) { followers_.add(f); }
    void remove(PathFollower* f) { followers_.remove(f); }

  private:
    StepList<PathFollower> followers_;
};

}  // namespace eng

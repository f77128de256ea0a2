#pragma once
// Asks for paths from its object to a point. The search runs at once, within the call: the
// result is handed to the call's own callback, then to `onPathComplete`, and kept as
// lastPath(). A result with `error` set carries no points (no grid under the start, the
// destination out of reach...); callers keep their previous path then.
//
//   grid   the PathGrid to search (an object reference); empty: the first grid of the scene
//          whose area holds the start point

#include <functional>

#include "engine/core/core.h"
#include "engine/pathfinding/path_grid.h"
#include "engine/pathfinding/path_result.h"

namespace eng {

class PathSearch : public Component {
    LP_COMPONENT(PathSearch, Component)
  public:
    using Callback = std::function<void(const PathResult&)>;

    LP_FIELD(Ref<PathGrid>, grid);

    Callback onPathComplete;

    // From this object's position.
    const PathResult& startPath(Vec2 destination, const Callback& done = {});
    const PathResult& startPath(Vec2 from, Vec2 destination, const Callback& done = {});

    const PathResult& lastPath() const { return last_; }
    // Searches made so far (a re-planning mover shows its pace here).
    int searchCount() const { return searches_; }

  private:
    PathResult last_;
    int searches_ = 0;
};

}  // namespace eng

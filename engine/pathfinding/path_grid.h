#pragma once
// The walkable area of a level for path searches: a grid of square cells laid out in the
// content. In Tiled, an object of class PathGrid placed at the centre of the area:
//
//   size            area in world units, centred on the object ("24, 12"); left at 0, 0 the
//                   grid covers the level's solid shapes (every collider on the blocking
//                   layers) and its bounds (every collider on `boundsLayers`, triggers too:
//                   the camera areas, so a flyer high above the last ledge is on the grid),
//                   grown by `margin` cells on each side
//   cellSize        side of a cell in world units
//   blockingLayers  physics layers whose shapes block a cell ("Ground", the default, is where
//                   the collision tile layers and Solid objects of a level go)
//   clearance       keeps paths this far from blocking shapes, for movers wider than a cell
//
// A cell is blocked when a solid collider of those layers overlaps it: static shapes only,
// since triggers and moving bodies come and go. The scan happens when the grid starts (with
// the level, so a chase does not begin with a hitch) or at its first use before that; later
// changes to the level are not seen until rebuild(), which scans again at the next use.

#include <vector>

#include "engine/core/core.h"
#include "engine/pathfinding/grid_search.h"
#include "engine/pathfinding/path_result.h"

namespace eng {

class PathGrid : public Component {
    LP_COMPONENT(PathGrid, Component)
  public:
    // More cells than this is a content mistake (a cell size far too small).
    static constexpr long kMaxCells = 1'000'000;
    // How far a blocked start or destination looks for a walkable cell, in cells.
    static constexpr int kNearestRing = 4;

    LP_FIELD(Vec2, size, = {});
    LP_FIELD(float, cellSize, = 1.f);
    LP_FIELD(LayerMask, blockingLayers, = Layers::mask("Ground"));
    LP_FIELD(float, clearance, = 0.f);
    LP_FIELD(int, margin, = 2);
    LP_FIELD(LayerMask, boundsLayers, = Layers::mask("CameraArea"));

    // The scanned cells (scanning now if needed).
    void onStart() override;

    const WalkGrid& cells();
    void rebuild() { built_ = false; }
    bool built() const { return built_; }

    // Bottom-left corner of the area, in world units (valid once scanned).
    Vec2 origin();
    Cell cellAt(Vec2 world);
    Vec2 centerOf(Cell c);
    bool contains(Vec2 world);

    // A path between two world points over this grid. It leaves the start point straight for
    // the first turn when nothing is in the way (a mover re-planning mid-cell does not step
    // back to the cell's centre), and ends on the destination itself when it can be reached
    // in a straight line from the last turn.
    PathResult findPath(Vec2 from, Vec2 to);
    // Whether the straight segment crosses only walkable cells, never squeezing between two
    // blocked cells that touch at a corner.
    bool clearLine(Vec2 a, Vec2 b);

    // The first active grid of the scene whose area holds the point, or null.
    static PathGrid* forPoint(Vec2 world);

  private:
    void scan();
    bool cellBlocked(Vec2 center, float side) const;

    WalkGrid grid_;
    Vec2 origin_;
    float cell_ = 1;
    bool built_ = false;
};

}  // namespace eng

#pragma once
// Moves its object along paths to a destination, planning them with the PathSearch on the
// same object (or, without one, straight on the grid under it).
//
//   canMove           on/off. Off, it neither plans nor moves, leaves the object's body alone
//                     (its owner may be flinging it) and wants no velocity. Switched on, it
//                     plans at once.
//   maxSpeed          units per second along the path
//   repathRate        seconds of game time between two plans while on (0: every frame)
//   endDistance       it stops this close to the end of the path (reachedEnd)
//   waypointDistance  a turn of the path counts as passed this close to it
//   desiredVelocity   written every frame: the velocity it steers with (0 when off, without a
//                     path or at the end)
//
// With a dynamic or kinematic PhysicsBody on the object it sets the body's velocity, so walls
// and contacts still apply; without one it moves the transform. A search that fails keeps the
// path it had. The destination comes from setDestination() (a PathTargetSetter on the object
// gives it every frame). Runs on game time in PathSystem's afterFrame, after the animators and
// tweens; a frame of no game time (time scale 0) changes nothing, desiredVelocity included.

#include <vector>

#include "engine/core/core.h"
#include "engine/pathfinding/path_result.h"

namespace eng {

class PhysicsBody;

class PathFollower : public Component {
    LP_COMPONENT(PathFollower, Component)
  public:
    LP_FIELD(bool, canMove, = true);
    LP_FIELD(float, maxSpeed, = 3.f);
    LP_FIELD(float, repathRate, = 0.5f);
    LP_FIELD(float, endDistance, = 0.2f);
    LP_FIELD(float, waypointDistance, = 0.25f);
    LP_FIELD(Vec2, desiredVelocity, = {});
    LP_FIELD(bool, reachedEnd, = false);

    void setDestination(Vec2 p);
    void clearDestination();
    bool hasDestination() const { return hasDestination_; }
    Vec2 destination() const { return destination_; }

    // Plans a path to the destination now.
    void searchPath();
    const std::vector<Vec2>& path() const { return path_; }
    int currentWaypoint() const { return waypoint_; }
    int searchCount() const { return searches_; }

    void onCreate() override;
    void onDestroy() override;
    // PathSystem's, once per frame with the frame's game time.
    void step(float dt);

  private:
    PhysicsBody* movingBody() const;
    void take(const PathResult& r);

    std::vector<Vec2> path_;
    int waypoint_ = 0;
    Vec2 destination_;
    bool hasDestination_ = false, wasOn_ = false, planned_ = false;
    double sinceSearch_ = 0;
    int searches_ = 0;
};

}  // namespace eng

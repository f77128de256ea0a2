#pragma once
// Moves its object along a path laid out in the level: in Tiled, a polyline (or polygon)
// object without a class, referenced from the mover's object by the object property `path`.
// The path's points are its waypoints, the start point first; the object is placed on the
// start point when it starts playing and moves along straight segments between them.
//
//   duration  seconds for the whole path (one play); 0: `speed` units per second instead
//   ease      over the whole play (Linear keeps a steady speed)
//   loops     plays (1 once, -1 forever); loopMode Restart jumps back to the start point,
//             Yoyo goes back along the path. A closed path (polygon) returns to its start.
//   playOnLoad  starts by itself when the level starts; else play() starts it
//
// Waypoint notifications: onWaypoint(i) (and the count in waypointsReached()) each time the
// object reaches waypoint i, i from 0 in the order of the points: 0 when a play starts at the
// start point, then 1, 2, ... in order, even when a long frame passes several; going back in
// a yoyo play, n-2 ... 0. The closing segment of a closed path reaches 0 again.
// pause()/resume() hold the object where it is. Runs on game time (realTime: real time) in
// the TweenSystem's afterFrame, after the tweens. Smoothed subdivision of curved paths is not
// done: segments are straight, so a subdivision count has nothing to do.

#include <functional>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/path_shape.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"

namespace eng {

class PathMover : public Component {
    LP_COMPONENT(PathMover, Component)
  public:
    LP_FIELD(Ref<PathShape>, path);
    LP_FIELD(float, duration, = 0);
    LP_FIELD(float, speed, = 1);
    LP_FIELD(Ease, ease, = Ease::Linear);
    LP_FIELD(int, loops, = 1);
    LP_FIELD(LoopMode, loopMode, = LoopMode::Restart);
    LP_FIELD(bool, playOnLoad, = true);
    LP_FIELD(bool, realTime, = false);

    std::function<void(int waypoint)> onWaypoint;
    std::function<void()> onComplete;

    // Points set by code replace the path object's (world positions).
    void setPoints(std::vector<Vec2> points, bool closed = false);
    // The waypoints, start point first (a closed path's start point again at the end).
    const std::vector<Vec2>& points() const;

    void play();  // from the start point
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    void stop();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isComplete() const { return complete_; }
    int lastWaypoint() const { return lastWaypoint_; }
    int waypointsReached() const { return reachedCount_; }
    float playSeconds() const;  // one play

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    // The TweenSystem's, once per frame.
    void step(float dt);

  private:
    bool preparePoints();
    Vec2 pointAt(float distance) const;
    void reach(int waypoint);
    void passWaypoints(float fromDistance, float toDistance);

    std::vector<Vec2> points_;
    std::vector<float> along_;  // distance of each point from the start
    bool ownPoints_ = false, prepared_ = false, closed_ = false, warned_ = false;
    bool playing_ = false, paused_ = false, complete_ = false;
    double elapsed_ = 0;
    int play_ = 0;  // plays finished in this run
    float distance_ = 0;
    int lastWaypoint_ = -1, reachedCount_ = 0;
};

}  // namespace eng

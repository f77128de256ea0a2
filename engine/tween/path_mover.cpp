/*
 * Moves an object by distance along a polyline. Points come from code or from the path shape, and
 * a running total of segment lengths turns a distance into a position. Each step turns elapsed
 * time into an eased distance, reports the waypoints between the old and new distance, then places
 * the object. Callbacks run in the middle of this and may stop or pause the mover, so the playing
 * state is tested again after them.
 */
#include "engine/tween/path_mover.h"

#include "engine/tween/tween_system.h"

namespace eng {
namespace {
constexpr double kPathEndSlack = 1e-6;
}  // namespace

void PathMover::onCreate() {
    TweenSystem::ensure().addMover(this);
}

void PathMover::onDestroy() {
    if (Runtime::exists())
        if (auto* s = runtime().system<TweenSystem>()) s->removeMover(this);
}

void PathMover::onStart() {
    if (playOnLoad) play();
}

// The start point is appended before the size test, so two closed points A, B become A, B, A and
// count as closed; a single point does not.
void PathMover::setPoints(std::vector<Vec2> points, bool closed) {
    points_ = std::move(points);
    if (closed && points_.size() >= 2) points_.push_back(points_.front());
    closed_ = closed && points_.size() >= 3;
    ownPoints_ = true;
    prepared_ = false;
    preparePoints();
}

// Does its work once until prepared_ is cleared. along_ gets one entry per point: (0,0), (3,0),
// (3,4) give 0, 3, 7. False means there are no points.
bool PathMover::preparePoints() {
    if (!prepared_) {
        if (!ownPoints_) {
            points_.clear();
            closed_ = false;
            if (PathShape* shape = path.get()) {
                points_ = shape->points;
                if (shape->closed && points_.size() >= 2) {
                    points_.push_back(points_.front());
                    closed_ = true;
                }
            }
        }
        along_.assign(points_.size(), 0.f);
        for (size_t i = 1; i < points_.size(); ++i)
            along_[i] = along_[i - 1] + Vec2::distance(points_[i - 1], points_[i]);
        prepared_ = true;
    }
    return !points_.empty();
}

const std::vector<Vec2>& PathMover::points() const {
    const_cast<PathMover*>(this)->preparePoints();
    return points_;
}

// The call to points() makes along_ valid first. A positive duration wins; otherwise 7 units at
// speed 2 take 3.5 seconds, and a speed of 0 or less gives 0.
float PathMover::playSeconds() const {
    points();
    if (duration > 0) return duration;
    float length = along_.empty() ? 0.f : along_.back();
    return speed > 0 ? length / speed : 0.f;
}

Vec2 PathMover::pointAt(float d) const {
    for (size_t i = 1; i < points_.size(); ++i)
        if (d <= along_[i] || i + 1 == points_.size()) {
            float seg = along_[i] - along_[i - 1];
            // With lengths 0, 3, 7, a distance of 5 is (5 - 3) / 4 = 0.5 of the second segment. A
            // zero-length segment takes its end point, which avoids dividing by zero.
            float t = seg > 0 ? clamp((d - along_[i - 1]) / seg, 0, 1) : 1.f;
            return lerp(points_[i - 1], points_[i], t);
        }
    return points_.empty() ? object().position2() : points_.front();
}

void PathMover::reach(int waypoint) {
    // The closing point of a closed path is its start point.
    if (closed_ && waypoint == static_cast<int>(points_.size()) - 1) waypoint = 0;
    // The counters are updated before the callback, so it sees the new values.
    lastWaypoint_ = waypoint;
    ++reachedCount_;
    if (onWaypoint) {
        auto fn = onWaypoint;  // the callback may replace it
        fn(waypoint);
    }
}

// Leaves out the starting distance and includes the final one, so a waypoint on which a frame ends
// is not reported again by the next. Testing playing_ lets a callback's stop() end the reports.
void PathMover::passWaypoints(float from, float to) {
    int n = static_cast<int>(points_.size());
    if (to > from) {
        for (int i = 1; i < n && playing_; ++i)
            if (along_[static_cast<size_t>(i)] > from && along_[static_cast<size_t>(i)] <= to)
                reach(i);
    } else if (to < from) {
        for (int i = n - 2; i >= 0 && playing_; --i)
            if (along_[static_cast<size_t>(i)] < from && along_[static_cast<size_t>(i)] >= to)
                reach(i);
    }
}

void PathMover::play() {
    // Forces the path shape to be read again, so changes to it take effect at the next play.
    prepared_ = false;
    if (!preparePoints()) {
        if (!warned_) log("PathMover " + object().name() + ": no path points; not moving");
        warned_ = true;
        return;
    }
    playing_ = true;
    paused_ = false;
    complete_ = false;
    elapsed_ = 0;
    play_ = 0;
    distance_ = 0;
    object().setPosition(points_.front());
    reach(0);
}

void PathMover::stop() {
    playing_ = false;
    paused_ = false;
}

void PathMover::step(float dt) {
    if (!playing_ || paused_) return;
    const double total = playSeconds();
    const float length = along_.back();
    // Returning here also keeps the loop below from running on a total of zero.
    if (total <= 0 || points_.size() < 2) {  // nowhere to go: done at once
        playing_ = false;
        complete_ = true;
        if (onComplete) onComplete();
        return;
    }
    elapsed_ += dt;
    // A long frame may finish several plays: with a total of 2 and 5 seconds elapsed, an endless
    // mover ends two and keeps 1 second for the third.
    while (playing_ && elapsed_ + kPathEndSlack >= total) {
        bool forward = !(loopMode == LoopMode::Yoyo && play_ % 2 == 1);
        float end = forward ? length : 0.f;
        passWaypoints(distance_, end);
        distance_ = end;
        object().setPosition(pointAt(end));
        ++play_;
        // A negative count never ends, and 0 is treated as one play.
        if (loops >= 0 && play_ >= std::max(loops, 1)) {
            playing_ = false;
            complete_ = true;
            if (onComplete) onComplete();
            return;
        }
        elapsed_ -= total;
        if (loopMode == LoopMode::Restart) {
            distance_ = 0;
            object().setPosition(points_.front());
            if (!closed_) reach(0);  // a closed path has just reached its start
        }
    }
    if (!playing_ || paused_) return;
    bool forward = !(loopMode == LoopMode::Yoyo && play_ % 2 == 1);
    float k = applyEase(ease, static_cast<float>(elapsed_ / total));
    // The clamp keeps an overshooting ease such as OutBack on the path.
    float d = clamp((forward ? k : 1 - k) * length, 0, length);
    passWaypoints(distance_, d);
    distance_ = d;
    object().setPosition(pointAt(d));
}

}  // namespace eng

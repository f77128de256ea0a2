/*
 * Steers an object along a planned path. The follower registers with PathSystem on creation; each
 * step then decides whether to search again, passes waypoints already near enough, and moves
 * either the physics body by velocity or the object by position. A new path is adopted only from a
 * search without error, and the waypoint index marks the point being headed for.
 */
#include "engine/pathfinding/path_follower.h"

#include <algorithm>

#include "engine/pathfinding/path_grid.h"
#include "engine/pathfinding/path_search.h"
#include "engine/pathfinding/path_system.h"
#include "engine/physics/body.h"

namespace eng {

void PathFollower::onCreate() {
    PathSystem::ensure().add(this);
}

void PathFollower::onDestroy() {
    if (Runtime::exists())
        if (auto* s = runtime().system<PathSystem>()) s->remove(this);
}

void PathFollower::setDestination(Vec2 p) {
    destination_ = p;
    hasDestination_ = true;
}

void PathFollower::clearDestination() {
    hasDestination_ = false;
    path_.clear();
    waypoint_ = 0;
    planned_ = false;
}

// A failed search also resets the timer, so while the follower stays on it is tried again after
// repathRate, not on the next frame.
void PathFollower::searchPath() {
    if (!hasDestination_) return;
    ++searches_;
    planned_ = true;
    sinceSearch_ = 0;
    if (auto* search = get<PathSearch>()) {
        take(search->startPath(destination_));
        return;
    }
    Vec2 from = object().position2();
    if (PathGrid* grid = PathGrid::forPoint(from)) take(grid->findPath(from, destination_));
}

void PathFollower::take(const PathResult& r) {
    if (r.error) return;
    path_ = r.points;
    waypoint_ = path_.size() > 1 ? 1 : 0;  // point 0 is where the search started
    reachedEnd = false;
}

PhysicsBody* PathFollower::movingBody() const {
    PhysicsBody* b = get<PhysicsBody>();
    return b && b->bodyType != BodyType::Static && b->isActiveAndEnabled() && b->simulated()
               ? b
               : nullptr;
}

void PathFollower::step(float dt) {
    if (dt <= 0) return;
    if (!canMove) {
        wasOn_ = false;
        desiredVelocity = {};
        return;
    }
    if (!wasOn_) planned_ = false;  // switched on: plan at once
    wasOn_ = true;
    if (!hasDestination_) {
        desiredVelocity = {};
        return;
    }
    sinceSearch_ += dt;
    // The small slack keeps rounding in the summed frame times from pushing a search one frame
    // late.
    if (!planned_ || sinceSearch_ >= std::max(0.f, repathRate) - 1e-6) searchPath();

    PhysicsBody* body = movingBody();
    Vec2 pos = object().position2();
    const int n = static_cast<int>(path_.size());
    if (n == 0) {
        desiredVelocity = {};
        return;
    }
    while (waypoint_ < n - 1 && Vec2::distance(pos, path_[waypoint_]) <= waypointDistance)
        ++waypoint_;
    const Vec2 end = path_.back();
    if (waypoint_ == n - 1 && Vec2::distance(pos, end) <= endDistance) {
        reachedEnd = true;
        desiredVelocity = {};
        if (body) body->setVelocity({});
        return;
    }
    reachedEnd = false;

    if (body) {
        // The last stretch slows so the body does not overshoot the end in one frame.
        Vec2 to = path_[waypoint_] - pos;
        float speed = maxSpeed;
        // Aims for half of endDistance, well inside the circle that counts as reached: 0.22 from
        // the end, with endDistance 0.2 and dt 0.05, the limit is (0.22 - 0.1) / 0.05 = 2.4.
        if (waypoint_ == n - 1) speed = std::min(speed, (to.length() - endDistance * 0.5f) / dt);
        desiredVelocity = to.normalized() * std::max(0.f, speed);
        body->setVelocity(desiredVelocity);
        return;
    }

    // Walks the budget of this frame along the path, through as many turns as it reaches.
    float budget = std::max(0.f, maxSpeed) * dt;
    Vec2 p = pos;
    while (budget > 0 && waypoint_ < n) {
        Vec2 w = path_[waypoint_];
        float d = Vec2::distance(p, w);
        bool last = waypoint_ == n - 1;
        float stopShort = last ? endDistance : 0.f;
        // With maxSpeed 5 and dt 0.1 the budget is 0.5: a turn 0.3 away is passed and the other
        // 0.2 goes towards the next point. Only the last point is approached no closer than
        // endDistance.
        if (d - stopShort <= budget) {
            p += (w - p).normalized() * std::max(0.f, d - stopShort);
            if (last) break;
            budget -= d;
            ++waypoint_;
        } else {
            p += (w - p).normalized() * budget;
            budget = 0;
        }
    }
    desiredVelocity = (p - pos) / dt;
    object().setPosition(p);
    // The walk aims to stop exactly endDistance away, so rounding could leave it just outside; the
    // slack accepts that.
    if (waypoint_ == n - 1 && Vec2::distance(p, end) <= endDistance + 1e-4f) reachedEnd = true;
}

}  // namespace eng

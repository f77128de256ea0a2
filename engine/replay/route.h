#pragma once
// A route: a winning run written as what the player means ("run right, jump when past the
// box"), not as frame numbers. Played against the live game it yields the frame-exact input
// script a replay test plays, so a physics or tuning change re-derives the run instead of
// breaking it. One step a line, run in order; a wait holds the route until it is met:
//
//   # leading comment lines become the header of the derived replay
//   level 5                 the level (default from a "level_<w>_<n>.route" name)
//   right [V] | left [V]    hold Horizontal at V (1) or -V;  stop: Horizontal 0
//   down | undown           hold Vertical at -1 / release it
//   jump [N] | fire [N]     press Jump / Fire1, release it N (2) frames later
//   click NAME              tap an interface button by object name
//   wait N                  let N frames pass
//   at x|y >=|<= V          wait until the hero's position passes V (world units)
//   grounded                wait until the hero stands on something
//   at x >= 40 jump         a wait and an action on one line: act in the frame it holds
//
// The engine knows no hero: whoever plays the route samples it into a RouteHero each frame.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/replay/input_script.h"

namespace eng {

struct RouteHero {
    float x = 0, y = 0;
    bool grounded = false;
    bool dead = false;
};

struct RouteStep {
    enum class Wait { None, Frames, XAtLeast, XAtMost, YAtLeast, YAtMost, Grounded };
    enum class Act { None, Horizontal, Vertical, Press, Click };

    int line = 0;
    Wait wait = Wait::None;
    std::string waitText;  // the wait as written, for the message when it is not met
    float threshold = 0;   // position waits
    int64_t frames = 0;    // wait N
    Act act = Act::None;
    float value = 0;   // axis value
    std::string name;  // button ("Jump", "Fire1") or interface object name
    int64_t hold = 0;  // frames a press is held
};

class Route {
  public:
    // `file` names the route in messages ("level_2_1.route:14: ...") and gives the default
    // level. On error: nothing, and "file:line: why".
    static std::optional<Route> parse(const std::string& text, const std::string& file,
                                      std::string* error);
    static std::optional<Route> load(const std::string& path, std::string* error);

    const std::string& file() const { return file_; }
    int level() const { return level_; }  // 0 when neither written nor in the name
    const std::vector<std::string>& header() const { return header_; }
    const std::vector<RouteStep>& steps() const { return steps_; }

  private:
    std::string file_;
    int level_ = 0;
    std::vector<std::string> header_;
    std::vector<RouteStep> steps_;
};

// Plays a route one frame at a time. Each frame, before the frame's input is applied: the
// hero as it stands (null when the scene has none) in, that frame's input events out.
class RouteRunner {
  public:
    // A wait not met in this many frames fails the route, so a broken run ends quickly.
    static constexpr int64_t kWaitLimit = 1800;

    explicit RouteRunner(Route route) : route_(std::move(route)) {}

    std::vector<InputEvent> step(int64_t frame, const RouteHero* hero);
    // The level is over: the remaining steps are dropped and every held input is let go.
    // Always at least "axis Horizontal 0", so the derived script ends where the level does.
    std::vector<InputEvent> finish(int64_t frame);

    // The level ended without a win (a fall, the clock) with the hero alive: the route fails.
    void levelLost(int64_t frame, const RouteHero* hero);

    bool done() const { return next_ >= route_.steps().size(); }
    bool failed() const { return !error_.empty(); }
    // One line: "file:line: 'at x >= 40' not met by frame 2331 (hero at 37.2, 4.1, grounded)".
    const std::string& error() const { return error_; }
    // The frame the last step ran in (-1 before it has).
    int64_t doneFrame() const { return doneFrame_; }
    const Route& route() const { return route_; }
    // The line the route is at (the last step's once done), for messages.
    int currentLine() const;

  private:
    std::string heroText(const RouteHero* hero) const;
    bool waitMet(const RouteStep& s, int64_t frame, const RouteHero* hero) const;
    bool act(const RouteStep& s, int64_t frame, std::vector<InputEvent>& out);
    void fail(int line, const std::string& why);

    Route route_;
    size_t next_ = 0;
    int64_t waitStart_ = -1;  // the frame the current step's wait began
    bool met_ = false;        // the current step's wait has held (its action may still wait)
    int64_t doneFrame_ = -1;
    std::string error_;
    std::vector<InputEvent> pending_;          // releases, in frame order
    std::map<std::string, int64_t> released_;  // button -> frame its release is applied
    std::map<std::string, float> axes_;        // held axis values
};

}  // namespace eng

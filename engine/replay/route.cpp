/*
 * Reads a route, a text of waits and actions, and plays it as input events against the hero's live
 * state. Route::parse() turns a line into a RouteStep with a wait, an action or both, or into the
 * route's level. RouteRunner::step() needs rising frames: it sends due button releases, then runs
 * steps until a wait is unmet or a press must be put off. act() books releases in pending_ and
 * axis values in axes_, and finish() uses both to let go of what is still held.
 */
#include "engine/replay/route.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/core/content_file.h"
#include "engine/input/input_names.h"

namespace eng {
namespace {

constexpr float kFullStick = 1.f;
constexpr int64_t kDefaultHold = 2;  // frames a jump or a shot is held: a quick tap

// A position in a message: two decimals at most, no trailing zeros ("37.2", "4").
std::string shortNumber(float v) {
    char buf[32];
    // 40 prints as 40.00 and is cut to 40. and then to 40: stripping zeros stops at the point, so
    // the 0 of 40 stays. -0.001 prints as -0.00 and ends as 0.
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

std::optional<float> toFloat(const std::string& t) {
    char* end = nullptr;
    float v = std::strtof(t.c_str(), &end);
    // The number must reach the end of the text, so "4x" is refused. An empty text needs its own
    // test, since end then points at the terminator too.
    if (t.empty() || *end) return std::nullopt;
    return v;
}

std::optional<int64_t> toCount(const std::string& t) {
    char* end = nullptr;
    long long v = std::strtoll(t.c_str(), &end, 10);
    if (t.empty() || *end || v < 0) return std::nullopt;
    return v;
}

// "level_<w>_<n>.route" -> (w-1)*4+n; 0 for any other name.
int levelFromName(const std::string& file) {
    const std::string name = std::filesystem::path(file).filename().string();
    int w = 0, n = 0;
    char tail[8] = {};
    // Literal text adds nothing to sscanf's count, so the last letter is read as a third field: a
    // count of 3 proves that "rout" matched.
    if (std::sscanf(name.c_str(), "level_%d_%d.rout%1s", &w, &n, tail) != 3 || tail[0] != 'e')
        return 0;
    // Rebuilding the name refuses what sscanf lets through, such as level_01_2.route or text after
    // ".route".
    if (name != "level_" + std::to_string(w) + "_" + std::to_string(n) + ".route") return 0;
    // level_2_3.route gives (2 - 1) * 4 + 3 = 7. An n of 5 would give the same number as n = 1 of
    // the next w.
    return w >= 1 && n >= 1 && n <= 4 ? (w - 1) * 4 + n : 0;
}

}  // namespace

std::optional<Route> Route::parse(const std::string& text, const std::string& file,
                                  std::string* error) {
    Route route;
    route.file_ = std::filesystem::path(file).filename().string();
    route.level_ = levelFromName(file);
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    bool inHeader = true;
    auto fail = [&](const std::string& why) -> std::optional<Route> {
        if (error) *error = route.file_ + ":" + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // getline leaves the \r of a CRLF file, and header lines are kept as text, so it must go.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        if (line[first] == '#') {
            if (inHeader) route.header_.push_back(line.substr(first));
            continue;
        }
        inHeader = false;
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::vector<std::string> words;
        {
            std::istringstream ws(line);
            for (std::string w; ws >> w;) words.push_back(w);
        }
        size_t i = 0;
        // Past the end this gives an empty string and leaves i alone, so the checks below see a
        // missing word as an empty one.
        auto word = [&]() -> std::string { return i < words.size() ? words[i++] : ""; };
        // One line can hold both parts: "at x >= 12 jump 5" becomes an XAtLeast wait with
        // threshold 12 and a Press held for 5 frames.
        RouteStep s;
        s.line = lineNo;
        // ---- the wait, if the line starts with one
        const std::string verb = word();
        if (verb == "level") {
            const std::string t = word();
            auto n = toCount(t);
            if (!n || *n < 1) return fail("level wants a positive whole number, not '" + t + "'");
            if (i < words.size()) return fail("unexpected '" + words[i] + "'");
            route.level_ = static_cast<int>(*n);
            continue;
        }
        if (verb == "wait") {
            const std::string t = word();
            auto n = toCount(t);
            if (!n) return fail("wait wants a number of frames, not '" + t + "'");
            s.wait = RouteStep::Wait::Frames;
            s.frames = *n;
            s.waitText = "wait " + t;
        } else if (verb == "grounded") {
            s.wait = RouteStep::Wait::Grounded;
            s.waitText = "grounded";
        } else if (verb == "at") {
            const std::string axis = word(), op = word(), t = word();
            if ((axis != "x" && axis != "y") || (op != ">=" && op != "<="))
                return fail("expected: at x|y >=|<= NUMBER");
            auto v = toFloat(t);
            if (!v) return fail("'" + t + "' is not a number (at " + axis + " " + op + ")");
            const bool atLeast = op == ">=";
            s.wait = axis == "x" ? (atLeast ? RouteStep::Wait::XAtLeast : RouteStep::Wait::XAtMost)
                                 : (atLeast ? RouteStep::Wait::YAtLeast : RouteStep::Wait::YAtMost);
            s.threshold = *v;
            s.waitText = "at " + axis + " " + op + " " + t;
        } else {
            --i;  // no wait: the line is an action alone
        }

        // ---- the action
        const std::string act = word();
        if (act.empty()) {
            if (s.wait == RouteStep::Wait::None) return fail("expected a step");
        } else if (act == "right" || act == "left") {
            s.act = RouteStep::Act::Horizontal;
            s.name = input_names::kHorizontal;
            std::optional<float> v = kFullStick;
            if (i < words.size()) {
                const std::string t = word();
                v = toFloat(t);
                // Written as a negated range so that "nan", which strtof accepts, is refused too.
                if (!v || !(*v > 0 && *v <= 1))
                    return fail(act + " wants a stick above 0 and at most 1, not '" + t + "'");
            }
            s.value = (act == "right" ? 1 : -1) * *v;
        } else if (act == "stop") {
            s.act = RouteStep::Act::Horizontal;
            s.name = input_names::kHorizontal;
        } else if (act == "down" || act == "undown") {
            s.act = RouteStep::Act::Vertical;
            s.name = input_names::kVertical;
            s.value = act == "down" ? -kFullStick : 0.f;
        } else if (act == "jump" || act == "fire") {
            s.act = RouteStep::Act::Press;
            s.name = act == "jump" ? input_names::kJump : input_names::kFire;
            s.hold = kDefaultHold;
            if (i < words.size()) {
                const std::string t = word();
                auto n = toCount(t);
                if (!n || *n < 1)
                    return fail(act + " wants a number of frames of at least 1, not '" + t + "'");
                s.hold = *n;
            }
        } else if (act == "click") {
            s.act = RouteStep::Act::Click;
            s.name = word();
            if (s.name.empty()) return fail("click wants a button name");
        } else if (act == "at" || act == "wait" || act == "grounded" || act == "level") {
            // Reached by a second wait on one line, such as "grounded wait 5".
            return fail("'" + act + "' must start the line");
        } else {
            return fail("unknown verb '" + act + "'");
        }
        if (i < words.size()) return fail("unexpected '" + words[i] + "'");
        route.steps_.push_back(std::move(s));
    }
    return route;
}

std::optional<Route> Route::load(const std::string& path, std::string* error) {
    auto text = readContentFile(path);
    if (!text) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    return parse(*text, path, error);
}

int RouteRunner::currentLine() const {
    const auto& steps = route_.steps();
    if (steps.empty()) return 0;
    // After the last step next_ is one past the end, so the last step's line is given instead.
    return steps[next_ < steps.size() ? next_ : steps.size() - 1].line;
}

void RouteRunner::fail(int line, const std::string& why) {
    error_ = route_.file() + ":" + std::to_string(line) + ": " + why;
}

std::string RouteRunner::heroText(const RouteHero* hero) const {
    if (!hero) return "no hero";
    return "hero at " + shortNumber(hero->x) + ", " + shortNumber(hero->y) +
           (hero->grounded ? ", grounded" : ", in the air");
}

void RouteRunner::levelLost(int64_t frame, const RouteHero* hero) {
    fail(currentLine(),
         "level lost at frame " + std::to_string(frame) + " (" + heroText(hero) + ")");
}

bool RouteRunner::waitMet(const RouteStep& s, int64_t frame, const RouteHero* hero) const {
    using W = RouteStep::Wait;
    switch (s.wait) {
        case W::None:
            return true;
        case W::Frames:
            // Counted from the frame in which the step became current: a wait of 3 begun at frame
            // 10 is met at 13, and a wait of 0 at once.
            return frame - waitStart_ >= s.frames;
        default:
            break;
    }
    // Waits on frames work without a hero. The ones below stay unmet until there is one, and that
    // time counts toward the limit in step().
    if (!hero) return false;
    switch (s.wait) {
        case W::XAtLeast:
            return hero->x >= s.threshold;
        case W::XAtMost:
            return hero->x <= s.threshold;
        case W::YAtLeast:
            return hero->y >= s.threshold;
        case W::YAtMost:
            return hero->y <= s.threshold;
        case W::Grounded:
            return hero->grounded;
        default:
            return true;
    }
}

// Returns false only when a press has to be put off; step() then tries the same step again on its
// next call.
bool RouteRunner::act(const RouteStep& s, int64_t frame, std::vector<InputEvent>& out) {
    InputEvent e;
    e.frame = frame;
    e.name = s.name;
    switch (s.act) {
        case RouteStep::Act::None:
            return true;
        case RouteStep::Act::Horizontal:
        case RouteStep::Act::Vertical:
            e.verb = "axis";
            e.value = s.value;
            axes_[s.name] = s.value;
            break;
        case RouteStep::Act::Press: {
            // A button still held (or let go this very frame) cannot be pressed again yet:
            // the game would see no new press. The step waits for a frame with it up.
            if (auto r = released_.find(s.name); r != released_.end() && r->second >= frame)
                return false;
            e.verb = "down";
            InputEvent up = e;
            up.verb = "up";
            // Pressed at 10 with a hold of 2, the button goes up at 12, and the test above lets it
            // be pressed again from 13.
            up.frame = frame + s.hold;
            pending_.push_back(up);
            released_[s.name] = up.frame;
            break;
        }
        case RouteStep::Act::Click:
            e.verb = "click";
            break;
    }
    out.push_back(std::move(e));
    return true;
}

std::vector<InputEvent> RouteRunner::step(int64_t frame, const RouteHero* hero) {
    std::vector<InputEvent> out;
    if (failed()) return out;
    // A dead hero ends the run before due releases are sent; those stay in pending_ for finish().
    if (hero && hero->dead) {
        fail(currentLine(), "hero died at frame " + std::to_string(frame) + " (" +
                                shortNumber(hero->x) + ", " + shortNumber(hero->y) + ")");
        return out;
    }
    // Releases go out ahead of this frame's new events. One whose frame was passed over is stamped
    // with the current frame.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->frame <= frame) {
            it->frame = frame;
            out.push_back(*it);
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    const auto& steps = route_.steps();
    // Several steps can run in one frame: a "right" line followed by a "jump" line can start both
    // at once.
    while (next_ < steps.size()) {
        const RouteStep& s = steps[next_];
        // A negative waitStart_ marks a step not yet begun, so its clock starts in the frame its
        // predecessor finished.
        if (waitStart_ < 0) waitStart_ = frame;
        if (!met_ && !waitMet(s, frame, hero)) {
            // Frame waits end by themselves, so the limit covers only waits that hang on the hero.
            if (s.wait != RouteStep::Wait::Frames && frame - waitStart_ >= kWaitLimit) {
                fail(s.line, "'" + s.waitText + "' not met by frame " + std::to_string(frame) +
                                 " (" + heroText(hero) + ")");
            }
            break;
        }
        met_ = true;  // a press that waits for its button keeps the met condition
        if (!act(s, frame, out)) break;
        ++next_;
        waitStart_ = -1;
        met_ = false;
        if (done()) doneFrame_ = frame;
    }
    return out;
}

std::vector<InputEvent> RouteRunner::finish(int64_t frame) {
    std::vector<InputEvent> out;
    // Releases due later are moved to this frame, so no button pressed by the route stays down.
    for (InputEvent e : pending_) {
        e.frame = frame;
        out.push_back(std::move(e));
    }
    pending_.clear();
    axes_[input_names::kHorizontal] =
        1;  // always let go of it: marks the end in the derived script
    for (const auto& [axis, value] : axes_) {
        // The event's value stays at its default of 0, which returns the axis to rest; axes
        // already there need no event.
        if (value == 0) continue;
        InputEvent e;
        e.frame = frame;
        e.verb = "axis";
        e.name = axis;
        out.push_back(std::move(e));
    }
    axes_.clear();
    // Asked before next_ jumps to the end, so a route that ended by itself keeps the frame stored
    // by step().
    if (!done()) doneFrame_ = frame;
    next_ = route_.steps().size();
    return out;
}

}  // namespace eng

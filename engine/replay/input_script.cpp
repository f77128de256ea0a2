/*
 * Reads, writes and plays back lists of input events. parse() checks a text line by line and sorts
 * the events by frame; InputEvent::text() writes each one back in the same word order, so the two
 * must change together. apply() needs rising frame numbers: next_ walks the list once and does not
 * go back, so events given to add() must already come in frame order.
 */
#include "engine/replay/input_script.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <sstream>

#include "engine/core/content_file.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace eng {
namespace {
// The shortest text that reads back as the same float: a stick's 0.123456789 must replay as
// exactly that, or the hero's speed differs and the run drifts from the recording.
std::string fmt(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the string has to end at r.ptr.
    return std::string(buf, r.ptr);
}
}  // namespace

std::string InputEvent::text() const {
    std::string f = std::to_string(frame) + " " + verb;
    if (verb == "axis") return f + " " + name + " " + fmt(value);
    if (verb == "wheel") return f + " " + fmt(value);
    if (verb == "pointer") return f + " " + name + " " + fmt(x) + " " + fmt(y);
    if (verb == "touch")
        return f + " " + std::to_string(id) + " " + name + " " + fmt(x) + " " + fmt(y);
    return f + " " + name;
}

std::optional<InputScript> InputScript::parse(const std::string& text, std::string* error) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) -> std::optional<InputScript> {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // Comments are cut first, so a # cannot be part of a name.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream ls(line);
        InputEvent e;
        if (!(ls >> e.frame)) {
            std::string rest;
            // Reading a number fails on an empty line and on a word alike, so the line is read
            // again as text to tell them apart.
            if (std::istringstream(line) >> rest) return fail("expected a frame number");
            continue;  // blank line
        }
        if (e.frame < 0) return fail("negative frame");
        if (!(ls >> e.verb)) return fail("expected a verb");
        auto phaseOk = [](const std::string& p) { return p == "down" || p == "move" || p == "up"; };
        if (e.verb == "axis") {
            if (!(ls >> e.name >> e.value)) return fail("expected: axis NAME VALUE");
        } else if (e.verb == "down" || e.verb == "up" || e.verb == "click" || e.verb == "key") {
            if (!(ls >> e.name)) return fail("expected a name after " + e.verb);
        } else if (e.verb == "wheel") {
            if (!(ls >> e.value)) return fail("expected: wheel DELTA");
        } else if (e.verb == "pointer") {
            if (!(ls >> e.name >> e.x >> e.y) || !phaseOk(e.name))
                return fail("expected: pointer down|move|up X Y");
        } else if (e.verb == "touch") {
            if (!(ls >> e.id >> e.name >> e.x >> e.y) || !phaseOk(e.name))
                return fail("expected: touch ID down|move|up X Y");
        } else {
            return fail("unknown verb '" + e.verb + "'");
        }
        std::string extra;
        // Names end at a space, so "30 click Btn Pause" is refused here at "Pause".
        if (ls >> extra) return fail("unexpected '" + extra + "'");
        script.events_.push_back(std::move(e));
    }
    // The sort is stable so that events of one frame keep their file order: a down and an up on
    // the same frame still make a tap.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string* error) {
    auto text = readContentFile(path);
    if (!text) {
        if (error) *error = "cannot read " + path + " (not a readable file)";
        return std::nullopt;
    }
    std::string why;
    auto s = parse(*text, &why);
    if (!s && error) *error = path + ": " + why;
    return s;
}

// Keys pressed by the previous call are let go first, so a key event lasts from one call to the
// next. The same key on the next frame is released and then pressed again.
void InputScript::apply(int64_t frame, const std::function<bool(const std::string&)>& click) {
    Input& in = Input::get();
    for (auto& k : keysDown_) in.key(k, false);
    keysDown_.clear();
    while (next_ < events_.size() && events_[next_].frame < frame) ++next_;
    // Events older than frame have just been skipped, not applied, so a call that jumps ahead
    // loses them.
    for (; next_ < events_.size() && events_[next_].frame == frame; ++next_) {
        const InputEvent& e = events_[next_];
        if (e.verb == "axis") {
            in.setAxis(e.name, e.value, InputSource::Script);
        } else if (e.verb == "down" || e.verb == "up") {
            in.setButton(e.name, e.verb == "down", InputSource::Script);
        } else if (e.verb == "key") {
            in.key(e.name, true);
            keysDown_.push_back(e.name);
        } else if (e.verb == "wheel") {
            in.wheel(e.value);
        } else if (e.verb == "pointer" || e.verb == "touch") {
            Touch::Phase ph = e.name == "down" ? Touch::Phase::Began
                              : e.name == "up" ? Touch::Phase::Ended
                                               : Touch::Phase::Moved;
            in.touch(e.verb == "pointer" ? -1 : e.id, ph, {e.x, e.y});
        } else if (e.verb == "click") {
            // An empty click function counts as no button found: the event is logged and passed
            // over.
            if (!click || !click(e.name)) log("input: no button '" + e.name + "' to click");
        }
    }
}

// Comments of a parsed file do not come back, as only its events are kept.
std::string InputScript::text() const {
    std::string out;
    for (auto& e : events_) out += e.text() + "\n";
    return out;
}

}  // namespace eng

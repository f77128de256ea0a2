/*
 * Turns each frame's input into script events and writes them out as text. capture() compares the
 * axis and buttons with what it last wrote, held in axis_ and held_, and adds an event only for a
 * change or an edge, while touches are copied unless they rest. Calls must follow frame order,
 * since events are appended unsorted.
 */
#include "engine/replay/input_recorder.h"

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_names.h"

namespace eng {

void InputRecorder::capture(const Input& in, int64_t frame) {
    float axis = in.axis(input_names::kHorizontal);
    // axis_ starts at 0, so a stick at rest writes nothing until it first moves.
    if (axis != axis_) {
        InputEvent e;
        e.frame = frame;
        e.verb = "axis";
        e.name = input_names::kHorizontal;
        e.value = axis;
        script_.add(e);
        axis_ = axis;
    }
    for (const char* b : {input_names::kJump, input_names::kFire, input_names::kBack}) {
        // A press and a release between two frames (a quick tap) leave `held` unchanged but
        // still jump: write every edge the frame saw, so the replay presses and releases too.
        const bool held = in.held(b);
        bool state = held_[b], needDown = in.pressed(b), needUp = in.released(b);
        // Each pass flips state and clears the edge it stands for. A tap from rest gives down, up;
        // a held button let go and pressed again gives up, down.
        while (needDown || needUp || state != held) {
            state = !state;
            (state ? needDown : needUp) = false;
            InputEvent e;
            e.frame = frame;
            e.verb = state ? "down" : "up";
            e.name = b;
            script_.add(e);
        }
        held_[b] = held;
    }
    for (const Touch& t : in.touches()) {
        if (t.phase == Touch::Phase::Stationary) continue;
        InputEvent e;
        e.frame = frame;
        e.x = t.position.x;
        e.y = t.position.y;
        e.name = t.phase == Touch::Phase::Began   ? "down"
                 : t.phase == Touch::Phase::Ended ? "up"
                                                  : "move";
        // InputScript::apply() turns "pointer" back into id -1.
        if (t.id == -1) {
            e.verb = "pointer";
        } else {
            e.verb = "touch";
            e.id = t.id;
        }
        script_.add(e);
    }
}

std::string InputRecorder::text(uint64_t seed, float dt) const {
    std::ostringstream s;
    // The leading # makes this line a comment to InputScript::parse().
    s << "# recorded by leapling; replay: leapling-sim --seed " << seed << " --dt " << dt;
    if (screenWidth_ > 0 && screenHeight_ > 0)
        s << " --screen " << screenWidth_ << "x" << screenHeight_;
    s << " --input FILE\n";
    s << script_.text();
    return s.str();
}

bool InputRecorder::save(const std::string& path, uint64_t seed, float dt) const {
    std::ofstream out(path);
    out << text(seed, dt);
    if (!out) {
        Log::write("Recording: cannot write " + path);
        return false;
    }
    Log::write("Recording: saved " + std::to_string(script_.events().size()) + " events to " +
               path);
    return true;
}

}  // namespace eng

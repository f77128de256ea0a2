#pragma once
// Records what the player does into the input-file format (input_script.h), so a run played
// once in the game can be replayed by the simulator. It watches the merged input after each
// frame's input is settled: the axis "Horizontal", the buttons "Jump", "Fire1" and "Back",
// and every touch (the mouse included). Replaying the merged values and the touches together
// gives the same input again: sources merge by largest magnitude and "any holds".

#include <cstdint>
#include <map>
#include <string>

#include "engine/replay/input_script.h"

namespace eng {

class Input;

class InputRecorder {
  public:
    // Call once per frame after Input::beginFrame, with the frame number the events belong to.
    void capture(const Input& in, int64_t frame);
    const InputScript& script() const { return script_; }
    // The recorded file, with a header saying how to replay it.
    // Touches are in screen pixels: a recording that names its screen replays them in place.
    void setScreen(int width, int height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }
    std::string text(uint64_t seed, float dt) const;
    bool save(const std::string& path, uint64_t seed, float dt) const;

  private:
    InputScript script_;
    float axis_ = 0;
    int screenWidth_ = 0, screenHeight_ = 0;
    std::map<std::string, bool> held_;
};

}  // namespace eng

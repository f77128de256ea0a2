#pragma once
// Everything the player does this frame, merged from every source (keyboard, gamepad, virtual
// controls, scripted input). Axes take the largest magnitude among sources; a button is held
// while any source holds it. Positions are screen pixels, origin top-left, y down.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct Touch {
    int id = 0;  // the mouse is touch id -1
    Vec2 position;
    Vec2 delta;  // movement since the last frame
    enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

// Well-known input sources; any other int works too.
namespace InputSource {
constexpr int Keyboard = 0;
constexpr int Gamepad = 1;
constexpr int VirtualControls = 2;
constexpr int Script = 3;
}  // namespace InputSource

class Input {
  public:
    static Input& get();

    float axis(std::string_view name) const;       // "Horizontal" (-1..1, raw), "Mouse ScrollWheel"
    bool held(std::string_view button) const;      // "Jump", "Fire1", "Back"
    bool pressed(std::string_view button) const;   // went down this frame
    bool released(std::string_view button) const;  // went up this frame
    const std::vector<Touch>& touches() const;
    const Touch* findTouch(int id) const;
    bool keyPressed(std::string_view keyName) const;  // SDL key names: "Escape", "F9"
    bool keyHeld(std::string_view keyName) const;

    // Touch ownership: a touch that starts on a control belongs to it until it ends.
    void claim(int touchId, const void* owner);
    const void* owner(int touchId) const;

    // Writers (back ends, virtual controls, the simulator's input file):
    void setAxis(std::string_view name, float value, int source);
    void setButton(std::string_view button, bool held, int source);
    void touch(int id, Touch::Phase phase, Vec2 position);
    void wheel(float delta);
    void key(std::string_view keyName, bool down);
    void beginFrame();  // called once per frame before the runtime's frame

    // Called inside beginFrame after touches are settled and before button edges are taken, so
    // on-screen controls turn this frame's touches into this frame's buttons without a lag.
    void addFrameListener(const void* key, std::function<void()> fn);
    void removeFrameListener(const void* key);

    // The source that last changed anything (to hide on-screen controls under keyboard use).
    int lastSource() const { return lastSource_; }
    // Bumps each time any source does something that sets lastSource(), even the same source
    // again (on-screen controls hide on the first key press of a run).
    uint64_t sourceActivity() const { return sourceActivity_; }
    void reset();  // forgets everything (tests, scene-independent restarts)

  private:
    struct ButtonState {
        std::set<int> heldBy;
        bool wentDown = false, wentUp = false;   // since the last frame
        bool pressed = false, released = false;  // this frame
    };
    std::map<std::string, std::map<int, float>, std::less<>> axes_;
    std::map<std::string, ButtonState, std::less<>> buttons_;
    struct TouchTrack {
        Vec2 position, lastFramePosition;
        bool begun = false;     // began since the last frame
        bool ended = false;     // ended since the last frame
        bool endShown = false;  // a frame has shown it as Ended
    };
    std::map<int, TouchTrack> tracks_;
    std::vector<Touch> touches_;
    std::vector<std::pair<const void*, std::function<void()>>> listeners_;
    std::unordered_map<int, const void*> owners_;
    std::set<std::string, std::less<>> keysDown_, keysWentDown_, keysPressed_;
    float wheel_ = 0, wheelPending_ = 0;
    int lastSource_ = InputSource::Keyboard;
    uint64_t sourceActivity_ = 0;
};

}  // namespace eng

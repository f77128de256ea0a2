#pragma once
// The input file the simulator plays and the game records: one event a line,
// "FRAME VERB ARGS", applied at the start of that frame (frames count from 0).
//
//   0 axis Horizontal 0.5        12 down Jump      20 up Jump      (also Fire1)
//   30 click BtnPause            40 key Escape     (pressed for one frame)
//   50 pointer down|move|up X Y  60 touch ID down|move|up X Y     70 wheel -1
//   # a comment, to the end of the line

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct InputEvent {
    int64_t frame = 0;
    std::string verb;               // axis, down, up, click, key, pointer, touch, wheel
    std::string name;               // axis/button/key/object name; pointer/touch phase
    int id = 0;                     // touch id
    float value = 0, x = 0, y = 0;  // axis value or wheel delta; pointer/touch position
    std::string text() const;       // back to a line of the file
};

class InputScript {
  public:
    // Parses a whole file's text; on error, returns nothing and says "line N: why".
    static std::optional<InputScript> parse(const std::string& text, std::string* error);
    static std::optional<InputScript> load(const std::string& path, std::string* error);

    // Applies the events of `frame` to eng::Input (source: script). `click` taps a button by
    // object name; it returns false when no such active, clickable button exists (logged).
    void apply(int64_t frame, const std::function<bool(const std::string&)>& click);
    const std::vector<InputEvent>& events() const { return events_; }
    void add(InputEvent e) { events_.push_back(std::move(e)); }
    std::string text() const;

  private:
    std::vector<InputEvent> events_;
    std::vector<std::string> keysDown_;  // released on the next frame
    size_t next_ = 0;
};

}  // namespace eng

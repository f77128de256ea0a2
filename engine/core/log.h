#pragma once
// The application log. The newest lines are kept in memory (the simulator's dump and the
// tests read them; past a few thousand the oldest go, and the first line says how many) and
// printed to stderr unless printing is switched off.

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Log {
  public:
    static void write(std::string_view line);
    static const std::vector<std::string>& lines();
    static void clear();
    static void setEcho(bool echo);
    // Every line from now on is also appended to this file (the game's leapling.log); false
    // when it cannot be opened. An empty path stops the file.
    static bool setFile(const std::string& path);
    static bool contains(std::string_view fragment);
};

// Convenience for the common case: eng::log("Destroy This").
inline void log(std::string_view line) {
    Log::write(line);
}

}  // namespace eng

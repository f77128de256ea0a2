#include "engine/core/log.h"

#include <cstdio>

#include "engine/core/engine_context.h"

namespace eng {
namespace {
// The lines belong to the run; where they are printed (stderr, the log file) is the program's
// choice and outlives a context.
struct LogLines {
    std::vector<std::string> lines;
    size_t dropped = 0;
};
LogLines& run() {
    return EngineContext::current().state<LogLines>();
}
std::vector<std::string>& store() {
    return run().lines;
}
// A full disk or a stuck loop can log thousands of lines a second; memory keeps the newest
// ones, the first line saying how many older ones went.
constexpr size_t kMaxLines = 4000;
constexpr size_t kDropChunk = 1000;  // dropped at once, so a long run is not quadratic
bool g_echo = true;
std::FILE* g_file = nullptr;
}  // namespace

void Log::write(std::string_view line) {
    auto& lines = store();
    size_t& dropped = run().dropped;
    if (lines.size() >= kMaxLines) {
        size_t first = dropped > 0 ? 1 : 0;  // the note of dropped lines stays in front
        lines.erase(lines.begin() + first, lines.begin() + first + kDropChunk);
        dropped += kDropChunk;
        std::string note = "Log: " + std::to_string(dropped) + " older lines dropped";
        if (first)
            lines[0] = note;
        else
            lines.insert(lines.begin(), note);
    }
    lines.emplace_back(line);
    if (g_echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    if (g_file) {
        std::fprintf(g_file, "%.*s\n", static_cast<int>(line.size()), line.data());
        std::fflush(g_file);  // a crash must not lose the lines before it
    }
}

bool Log::setFile(const std::string& path) {
    if (g_file) std::fclose(g_file);
    g_file = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
    return path.empty() || g_file;
}

const std::vector<std::string>& Log::lines() {
    return store();
}
void Log::clear() {
    store().clear();
    run().dropped = 0;
}
void Log::setEcho(bool echo) {
    g_echo = echo;
}

bool Log::contains(std::string_view fragment) {
    for (const auto& l : store())
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace eng

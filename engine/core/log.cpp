#include "engine/core/log.h"

#include <cstdio>

namespace eng {
namespace {
std::vector<std::string>& store() {
    static std::vector<std::string> lines;
    return lines;
}
// A full disk or a stuck loop can log thousands of lines a second; memory keeps the newest
// ones, the first line saying how many older ones went.
constexpr size_t kMaxLines = 4000;
constexpr size_t kDropChunk = 1000;  // dropped at once, so a long run is not quadratic
size_t g_dropped = 0;
bool g_echo = true;
std::FILE* g_file = nullptr;
}  // namespace

void Log::write(std::string_view line) {
    auto& lines = store();
    if (lines.size() >= kMaxLines) {
        size_t first = g_dropped > 0 ? 1 : 0;  // the note of dropped lines stays in front
        lines.erase(lines.begin() + first, lines.begin() + first + kDropChunk);
        g_dropped += kDropChunk;
        std::string note = "Log: " + std::to_string(g_dropped) + " older lines dropped";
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
    g_dropped = 0;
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

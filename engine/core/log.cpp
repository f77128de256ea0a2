#include "engine/core/log.h"

#include <cstdio>

namespace eng {
namespace {
std::vector<std::string>& store() {
    static std::vector<std::string> lines;
    return lines;
}
bool g_echo = true;
std::FILE* g_file = nullptr;
}  // namespace

void Log::write(std::string_view line) {
    store().emplace_back(line);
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

#include "engine/core/log.h"

#include <cstdio>

namespace eng {
namespace {
std::vector<std::string>& store() {
    static std::vector<std::string> lines;
    return lines;
}
bool g_echo = true;
}  // namespace

void Log::write(std::string_view line) {
    store().emplace_back(line);
    if (g_echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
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

#pragma once
// The headless simulator run on a small map, and its state dump read back: for tests that
// check what a player would see.

#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace sim_dump {

using Json = nlohmann::json;

inline const std::string kSimulator = LEAPLING_BINARY_DIR "/leapling-sim";

inline bool simulatorBuilt() {
    FILE* f = std::fopen(kSimulator.c_str(), "r");
    if (f) std::fclose(f);
    return f != nullptr;
}

// The dump of `leapling-sim ARGS --quiet --dump -`; a failed run fails the test and gives a
// dump that is not an object.
inline Json run(const std::string& args) {
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + kSimulator + " " +
                            args + " --quiet --dump -";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {};
    std::string out;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    EXPECT_EQ(pclose(p), 0) << cmd;
    return Json::parse(out, nullptr, false);
}

// Whether an object's path is `tail` or ends with "/<tail>" (whole names only).
inline bool pathEndsWith(const std::string& path, const std::string& tail) {
    return path == tail ||
           (path.size() > tail.size() && path[path.size() - tail.size() - 1] == '/' &&
            path.compare(path.size() - tail.size(), tail.size(), tail) == 0);
}

// The first dumped object at `tail`; a missing one fails the test.
inline const Json& object(const Json& dump, const std::string& tail) {
    static const Json none;
    for (const Json& o : dump["objects"])
        if (pathEndsWith(o.value("path", ""), tail)) return o;
    ADD_FAILURE() << "no object " << tail;
    return none;
}

// Every dumped object under a parent whose path ends with "/<name>" (copies keep their name).
inline std::vector<const Json*> objectsNamed(const Json& dump, const std::string& name) {
    std::vector<const Json*> out;
    for (const Json& o : dump["objects"]) {
        const std::string path = o.value("path", "");
        if (path != name && pathEndsWith(path, name)) out.push_back(&o);
    }
    return out;
}

}  // namespace sim_dump

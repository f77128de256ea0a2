#pragma once
// Source errors are collected, not thrown: a builder reports every bad line of a run at once,
// each as "file:line: message", and the command-line tool fails the build when any exist.

#include <string>
#include <vector>

namespace artc {

struct Diagnostics {
    std::vector<std::string> errors;

    void error(const std::string& file, int line, const std::string& message) {
        errors.push_back(file + ":" + std::to_string(line) + ": " + message);
    }
    void error(const std::string& file, const std::string& message) {
        errors.push_back(file + ": " + message);
    }
    bool ok() const { return errors.empty(); }
};

}  // namespace artc

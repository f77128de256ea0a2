#pragma once
// Typed field access on a parsed JSON object without exceptions: each getter returns false
// and writes "field <key>: <problem>" when a field has the wrong type or a required one is
// missing. Optional fields that are absent leave the output untouched.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// Content nests a few levels (a map's layers, objects, properties; a recipe's children); the
// readers walk it recursively, so deeper text is refused before anything walks it.
constexpr int kMaxContentDepth = 64;

// True when j nests arrays or objects more than maxDepth deep. Walks without recursion, so
// any parsed text can be asked.
template <class Json>
bool nestedDeeperThan(const Json& j, int maxDepth = kMaxContentDepth) {
    std::vector<std::pair<const Json*, int>> todo{{&j, 0}};
    while (!todo.empty()) {
        auto [v, depth] = todo.back();
        todo.pop_back();
        if (!v->is_structured()) continue;
        if (depth >= maxDepth) return true;
        for (const auto& child : *v)
            if (child.is_structured()) todo.push_back({&child, depth + 1});
    }
    return false;
}

class JsonFields {
  public:
    JsonFields(const nlohmann::json& object, std::string& error) : object_(object), error_(error) {}

    bool has(const char* key) const { return object_.is_object() && object_.contains(key); }
    const nlohmann::json* get(const char* key) const;

    bool integer(const char* key, std::int64_t& out, bool required = false);
    bool integer(const char* key, int& out, bool required = false);
    bool number(const char* key, float& out, bool required = false);
    // A number in [min, max].
    bool number(const char* key, float& out, float min, float max, bool required = false);
    bool boolean(const char* key, bool& out, bool required = false);
    bool string(const char* key, std::string& out, bool required = false);
    // A required integer in [min, max].
    bool bounded(const char* key, int& out, int min, int max, bool required = true);

  private:
    bool fail(const char* key, const char* problem);
    const nlohmann::json& object_;
    std::string& error_;
};

}  // namespace eng

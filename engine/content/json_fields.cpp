/*
 * Reads typed values out of a JSON object, with the checks each type needs. Each reader looks its
 * key up through get(), writes `out` only on success, and otherwise leaves a message naming the
 * field in error_ and returns false. An absent optional key is a success that leaves `out` as it
 * was, so callers put their default there first. The narrower readers build on the wider ones and
 * add their range check.
 */
#include "engine/content/json_fields.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace eng {

// Gives null both for an absent key and when the JSON is no object. A key whose value is JSON null
// is found, and then fails the reader's type check.
const nlohmann::json* JsonFields::get(const char* key) const {
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

bool JsonFields::fail(const char* key, const char* problem) {
    error_ = std::string("field ") + key + ": " + problem;
    return false;
}

bool JsonFields::integer(const char* key, std::int64_t& out, bool required) {
    const nlohmann::json* v = get(key);
    if (!v) return required ? fail(key, "missing") : true;
    if (v->is_number_integer()) {
        // Values above INT64_MAX are held as unsigned and would turn negative in the conversion
        // below.
        if (v->is_number_unsigned() &&
            v->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
            return fail(key, "out of range");
        out = v->get<std::int64_t>();
        return true;
    }
    // Tiled sometimes writes whole numbers as 12.0.
    if (v->is_number_float()) {
        double d = v->get<double>();
        // 12.0 passes and 12.5 does not. The limit lies just under 2^53, up to which a double
        // holds every whole number exactly.
        if (std::floor(d) == d && std::fabs(d) < 9.0e15) {
            out = static_cast<std::int64_t>(d);
            return true;
        }
    }
    return fail(key, "expected an integer");
}

bool JsonFields::integer(const char* key, int& out, bool required) {
    // Starts from the caller's value, so an absent optional key passes through and is written back
    // unchanged.
    std::int64_t wide = out;
    if (!integer(key, wide, required)) return false;
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return fail(key, "out of range");
    out = static_cast<int>(wide);
    return true;
}

bool JsonFields::number(const char* key, float& out, bool required) {
    const nlohmann::json* v = get(key);
    if (!v) return required ? fail(key, "missing") : true;
    if (!v->is_number()) return fail(key, "expected a number");
    double d = v->get<double>();
    // Checked while still a double: 1e39 is finite here but does not fit a float.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return fail(key, "out of range");
    out = static_cast<float>(d);
    return true;
}

bool JsonFields::number(const char* key, float& out, float min, float max, bool required) {
    float value = out;
    if (!number(key, value, required)) return false;
    // Written as a negated "inside" test so that NaN, for which both comparisons are false, is
    // rejected too.
    if (!(value >= min && value <= max)) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%g is outside %g..%g", value, min, max);
        error_ = std::string("field ") + key + ": " + buf;
        return false;
    }
    out = value;
    return true;
}

bool JsonFields::boolean(const char* key, bool& out, bool required) {
    const nlohmann::json* v = get(key);
    if (!v) return required ? fail(key, "missing") : true;
    if (!v->is_boolean()) return fail(key, "expected true or false");
    out = v->get<bool>();
    return true;
}

bool JsonFields::string(const char* key, std::string& out, bool required) {
    const nlohmann::json* v = get(key);
    if (!v) return required ? fail(key, "missing") : true;
    if (!v->is_string()) return fail(key, "expected a string");
    out = v->get<std::string>();
    return true;
}

bool JsonFields::bounded(const char* key, int& out, int min, int max, bool required) {
    int value = out;
    if (!integer(key, value, required)) return false;
    // The caller's default is checked as well: with an absent optional key, a default of 0 and the
    // range 1..10, this fails with "0 is outside 1..10". The local copy keeps `out` untouched
    // then.
    if (value < min || value > max) {
        error_ = std::string("field ") + key + ": " + std::to_string(value) + " is outside " +
                 std::to_string(min) + ".." + std::to_string(max);
        return false;
    }
    out = value;
    return true;
}

}  // namespace eng

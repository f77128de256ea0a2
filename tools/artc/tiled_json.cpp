/*
 * Turns a JSON value into text with a fixed layout. tiledJson works on a copy whose properties
 * arrays are sorted, and walks it depth first, appending to one string. appendObject and
 * appendValue call each other to follow the nesting, while appendScalar and appendString write the
 * leaves. The indent handed down is the column of the enclosing object's brace; the line break and
 * spaces before a nested brace are the caller's job.
 */
#include "tools/artc/tiled_json.h"

#include <algorithm>
#include <cstdio>

namespace artc {
namespace {

// Members sit one column right of their object's brace, an object that is a member's value
// four columns right, the elements of an array of objects eight.
constexpr int kMemberIndent = 1;
// Both count from the enclosing object's brace. With that brace at column 0, an object in an array
// starts at column 8 and its members at column 9.
constexpr int kValueObjectIndent = 4;
constexpr int kElementIndent = 8;

void appendString(std::string& out, const std::string& s) {
    out += '"';
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            switch (c) {
                case '"':
                    out += "\\\"";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                case '/':
                    out += "\\/";
                    break;
                case '\b':
                    out += "\\b";
                    break;
                case '\f':
                    out += "\\f";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                default:
                    out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        // UTF-8 to a code point (nlohmann has already rejected invalid sequences).
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
        unsigned cp = c & (0x3Fu >> extra);
        for (int k = 1; k <= extra && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
        i += extra + 1;
        char buf[16];
        if (cp >= 0x10000) {
            cp -= 0x10000;
            std::snprintf(buf, sizeof buf, "\\u%04x\\u%04x", 0xD800 + (cp >> 10),
                          0xDC00 + (cp & 0x3FF));
        } else {
            std::snprintf(buf, sizeof buf, "\\u%04x", cp);
        }
        out += buf;
    }
    out += '"';
}

void appendScalar(std::string& out, const nlohmann::json& v) {
    if (v.is_string()) {
        appendString(out, v.get<std::string>());
    } else if (v.is_number_float()) {
        char buf[32];
        // Whole floats lose their decimal point (2.0 becomes 2), and 0.1 + 0.2 prints as 0.3.
        // Negative zero would print as -0, so the next line drops its sign.
        std::snprintf(buf, sizeof buf, "%.15g", v.get<double>());
        out += std::string(buf) == "-0" ? "0" : buf;
    } else {
        out += v.dump();  // integers, booleans, null
    }
}

void appendObject(std::string& out, const nlohmann::json& obj, int indent, bool top);

void appendValue(std::string& out, const nlohmann::json& v, int indent) {
    if (v.is_object()) {
        if (v.empty()) {
            out += "{}";
            return;
        }
        out += '\n' + std::string(indent + kValueObjectIndent, ' ');
        appendObject(out, v, indent + kValueObjectIndent, false);
    } else if (v.is_array()) {
        // An array of scalars stays on one line; a single object or array inside moves each
        // element to its own line. An empty array counts as flat and gives [].
        const bool flat = std::none_of(v.begin(), v.end(),
                                       [](const nlohmann::json& e) { return e.is_structured(); });
        out += '[';
        bool first = true;
        for (const auto& e : v) {
            if (flat) {
                if (!first) out += ", ";
                appendScalar(out, e);
            } else {
                // The separator here has a space before the line break, unlike the one between
                // object members; both are part of the exact form.
                out += (first ? "\n" : ", \n") + std::string(indent + kElementIndent, ' ');
                if (e.is_object())
                    appendObject(out, e, indent + kElementIndent, false);
                else if (e.is_array())
                    appendValue(out, e, indent + kElementIndent);
                else
                    appendScalar(out, e);
            }
            first = false;
        }
        out += ']';
    } else {
        appendScalar(out, v);
    }
}

void appendObject(std::string& out, const nlohmann::json& obj, int indent, bool top) {
    if (obj.empty()) {
        out += "{}";
        return;
    }
    bool first = true;
    for (const auto& [key, value] : obj.items()) {  // nlohmann keeps keys sorted
        if (first)
            out += top ? "{ " : "{\n" + std::string(indent + kMemberIndent, ' ');
        else
            out += ",\n" + std::string(indent + kMemberIndent, ' ');
        first = false;
        appendString(out, key);
        out += ':';
        appendValue(out, value, indent);
    }
    out += '\n' + std::string(indent, ' ') + '}';
}

// Tiled keeps properties in a map by name, so it saves them in name order.
nlohmann::json sortedProperties(nlohmann::json v) {
    if (v.is_object()) {
        // Children come first, so nested properties are in order before their parent's are. An
        // array with an entry that lacks a string name keeps its order, since the comparison reads
        // that name.
        for (auto& [key, member] : v.items()) member = sortedProperties(member);
        auto props = v.find("properties");
        if (props != v.end() && props->is_array() &&
            std::all_of(props->begin(), props->end(), [](const nlohmann::json& p) {
                return p.is_object() && p.contains("name") && p["name"].is_string();
            }))
            std::stable_sort(props->begin(), props->end(), [](const auto& a, const auto& b) {
                return a["name"].template get<std::string>() <
                       b["name"].template get<std::string>();
            });
    } else if (v.is_array()) {
        for (auto& e : v) e = sortedProperties(e);
    }
    return v;
}

}  // namespace

std::string tiledJson(const nlohmann::json& value) {
    std::string out;
    const nlohmann::json sorted = sortedProperties(value);
    if (sorted.is_object())
        appendObject(out, sorted, 0, true);
    else
        appendValue(out, sorted, 0);
    return out;
}

}  // namespace artc

/*
 * Reads Tiled's custom properties from JSON into typed values and looks them up by name.
 * readProperties takes the declared type of each entry and lets readValue check the JSON value
 * against it, filling the members of Property that belong to that type. The getters depend on
 * this: they test the type first and then read the member readValue filled. overrideWith merges
 * two lists by name, which is how inherited properties get replaced.
 */
#include "engine/content/properties.h"

#include <cmath>

namespace eng {
namespace {

constexpr float kChannelMax = 255.f;

struct TypeName {
    const char* name;
    PropertyType type;
};
// Read in both directions, by readProperties and by propertyTypeName. A new PropertyType needs a
// row here and a case in readValue; without the row, its name is refused as unknown.
constexpr TypeName kTypeNames[] = {
    {"string", PropertyType::String}, {"int", PropertyType::Int},
    {"float", PropertyType::Float},   {"bool", PropertyType::Bool},
    {"color", PropertyType::Color},   {"file", PropertyType::File},
    {"object", PropertyType::Object}, {"class", PropertyType::Class},
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// p.type must be set before the call, as it selects the check. On false, p may be partly filled,
// and readProperties then drops it.
bool readValue(const nlohmann::json& v, Property& p, std::string& problem) {
    switch (p.type) {
        case PropertyType::String:
        case PropertyType::File:
            if (!v.is_string()) return problem = "expected a string", false;
            p.text = v.get<std::string>();
            return true;
        case PropertyType::Int:
        case PropertyType::Object:
            if (v.is_number_integer()) {
                p.integer = v.get<std::int64_t>();
            } else if (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>() &&
                       std::fabs(v.get<double>()) < 9.0e15) {
                // Whole numbers written as floats are accepted: 3.0 becomes 3, while 3.5 is
                // refused. Below 9.0e15 a double still holds each whole number exactly, and the
                // cast stays within 64 bits.
                p.integer = static_cast<std::int64_t>(v.get<double>());
            } else {
                return problem = "expected an integer", false;
            }
            // Ids are handed out as int by getObject, so anything outside that range stops here. 0
            // passes and means no object.
            if (p.type == PropertyType::Object && (p.integer < 0 || p.integer > INT32_MAX))
                return problem = "bad object id " + std::to_string(p.integer), false;
            // Lets getFloat answer for an int property without converting.
            p.number = static_cast<double>(p.integer);
            return true;
        case PropertyType::Float:
            if (!v.is_number()) return problem = "expected a number", false;
            p.number = v.get<double>();
            return true;
        case PropertyType::Bool:
            if (!v.is_boolean()) return problem = "expected true or false", false;
            p.integer = v.get<bool>() ? 1 : 0;
            return true;
        case PropertyType::Color:
            if (!v.is_string()) return problem = "expected a colour string", false;
            p.text = v.get<std::string>();
            if (!parseTiledColor(p.text, p.color))
                return problem = "bad colour '" + p.text + "' (expected #AARRGGBB)", false;
            return true;
        case PropertyType::Class:
            if (!v.is_object()) return problem = "expected an object of members", false;
            p.members = v;
            return true;
    }
    // Reached only if type holds a value outside the enum; problem is then left as it was.
    return false;
}

}  // namespace

const char* propertyTypeName(PropertyType type) {
    for (const auto& t : kTypeNames)
        if (t.type == type) return t.name;
    return "?";
}

// Leaves out untouched when the text is malformed; it is written at the end, after all digits have
// been checked.
bool parseTiledColor(std::string_view text, Color& out) {
    if (text.empty()) {
        out = Color::clear();
        return true;
    }
    if (text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    // Alpha starts at 255 and keeps that value when the text has no alpha digits.
    int channels[4] = {255, 0, 0, 0};  // a, r, g, b
    int first = text.size() == 9 ? 0 : 1;
    for (int c = first; c < 4; ++c) {
        // The first two digits after '#' belong to channel first. In "#FF8000" first is 1, so red
        // is read at 1, green at 3 and blue at 5, giving 255, 128 and 0; in "#80FF0000" alpha
        // comes first, as 128.
        size_t at = 1 + static_cast<size_t>(c - first) * 2;
        int hi = hexDigit(text[at]), lo = hexDigit(text[at + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[c] = hi * 16 + lo;
    }
    // Reorders from a, r, g, b to r, g, b, a and scales to 0..1, so 128 becomes about 0.502.
    out = {channels[1] / kChannelMax, channels[2] / kChannelMax, channels[3] / kChannelMax,
           channels[0] / kChannelMax};
    return true;
}

// Appends to out without clearing it, and entries read before a failure stay there. Repeated names
// are kept as separate items.
bool readProperties(const nlohmann::json& array, Properties& out, std::string& error) {
    if (!array.is_array()) return error = "field properties: expected an array", false;
    for (const auto& item : array) {
        if (!item.is_object()) return error = "field properties: expected objects", false;
        auto name = item.find("name");
        if (name == item.end() || !name->is_string())
            return error = "field properties: property without a name", false;
        Property p;
        p.name = name->get<std::string>();
        std::string where = "property " + p.name + ": ";
        // Tiled may leave the type out for strings, so an absent type counts as "string".
        std::string typeName = "string";
        if (auto t = item.find("type"); t != item.end()) {
            if (!t->is_string()) return error = where + "type is not a string", false;
            typeName = t->get<std::string>();
        }
        bool known = false;
        for (const auto& t : kTypeNames)
            if (typeName == t.name) p.type = t.type, known = true;
        if (!known) return error = where + "unknown type '" + typeName + "'", false;
        if (auto ct = item.find("propertytype"); ct != item.end() && ct->is_string())
            p.customType = ct->get<std::string>();
        auto value = item.find("value");
        // The value is required for every type; there is no default for a missing one.
        if (value == item.end()) return error = where + "no value", false;
        std::string problem;
        if (!readValue(*value, p, problem)) return error = where + problem, false;
        out.items.push_back(std::move(p));
    }
    return true;
}

const Property* Properties::find(std::string_view name) const {
    // The first match wins. The pointer goes into items, so it is good until that list changes.
    for (const auto& p : items)
        if (p.name == name) return &p;
    return nullptr;
}

std::string Properties::getString(std::string_view name, std::string fallback) const {
    const Property* p = find(name);
    // A colour gives its text as written in the file, not the parsed channels.
    if (p && (p->type == PropertyType::String || p->type == PropertyType::File ||
              p->type == PropertyType::Color))
        return p->text;
    return fallback;
}

std::int64_t Properties::getInt(std::string_view name, std::int64_t fallback) const {
    const Property* p = find(name);
    return p && p->type == PropertyType::Int ? p->integer : fallback;
}

double Properties::getFloat(std::string_view name, double fallback) const {
    const Property* p = find(name);
    // The condition groups as (p and type) before the '?', so a missing property gives the
    // fallback without touching p.
    return p && (p->type == PropertyType::Float || p->type == PropertyType::Int) ? p->number
                                                                                 : fallback;
}

bool Properties::getBool(std::string_view name, bool fallback) const {
    const Property* p = find(name);
    return p && p->type == PropertyType::Bool ? p->integer != 0 : fallback;
}

Color Properties::getColor(std::string_view name, Color fallback) const {
    const Property* p = find(name);
    return p && p->type == PropertyType::Color ? p->color : fallback;
}

int Properties::getObject(std::string_view name) const {
    const Property* p = find(name);
    // The narrowing loses nothing for values from readValue, which limits object ids to the int
    // range.
    return p && p->type == PropertyType::Object ? static_cast<int>(p->integer) : 0;
}

// A replaced property keeps its place in the list. Merging a=2, c=3 into a=1, b=5 gives a=2, b=5,
// c=3. If own repeats a name, the last one wins, since an item appended earlier is matched again.
void Properties::overrideWith(const Properties& own) {
    for (const auto& p : own.items) {
        bool replaced = false;
        for (auto& mine : items)
            if (mine.name == p.name) mine = p, replaced = true;
        if (!replaced) items.push_back(p);
    }
}

}  // namespace eng

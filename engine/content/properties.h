#pragma once
// Custom properties as Tiled stores them: a name, a Tiled type and a value. Colours are written
// "#AARRGGBB"; object properties hold the referenced object's id (0 = none); class values keep
// their members as nested JSON, exactly as written.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

enum class PropertyType { String, Int, Float, Bool, Color, File, Object, Class };

struct Property {
    std::string name;
    PropertyType type = PropertyType::String;
    std::string customType;    // Tiled's "propertytype": the class or enum name, if any
    std::string text;          // string and file values; colours as written
    std::int64_t integer = 0;  // int values, bools as 0/1, object ids
    double number = 0;         // float values (ints too, for convenience)
    Color color = Color::clear();
    nlohmann::json members;  // class values
};

class Properties {
  public:
    std::vector<Property> items;  // in file order

    const Property* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }

    // Typed getters return the fallback when the property is missing or of another type
    // (an int is accepted where a float is asked for).
    std::string getString(std::string_view name, std::string fallback = {}) const;
    std::int64_t getInt(std::string_view name, std::int64_t fallback = 0) const;
    double getFloat(std::string_view name, double fallback = 0) const;
    bool getBool(std::string_view name, bool fallback = false) const;
    Color getColor(std::string_view name, Color fallback = Color::clear()) const;
    int getObject(std::string_view name) const;  // 0 when missing or unset

    // Properties of `own` replace those of the same name here; new ones are appended.
    void overrideWith(const Properties& own);
};

const char* propertyTypeName(PropertyType type);

// Parses "#AARRGGBB" or "#RRGGBB" (alpha 255); "" is Tiled's unset colour (transparent).
bool parseTiledColor(std::string_view text, Color& out);

// Reads Tiled's "properties" array. On failure returns false and sets `error` to
// "property <name>: <problem>".
bool readProperties(const nlohmann::json& array, Properties& out, std::string& error);

}  // namespace eng

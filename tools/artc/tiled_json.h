#pragma once
// JSON text exactly as Tiled 1.8 saves a map, template or tileset (its own writer: keys in
// order, properties by name, 15 significant digits, '/' and non-ASCII escaped, its indentation,
// no final newline), so files the tools write and files Tiled saves never differ in form.
// tools/tiled/tiled_form.py is the same writer for the Python tools and the committed-file check.

#include <nlohmann/json.hpp>
#include <string>

namespace artc {

std::string tiledJson(const nlohmann::json& value);

}  // namespace artc

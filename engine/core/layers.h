#pragma once
// The 32 physics layers, named by content (assets/layers.json), and which pairs collide.
// Objects carry a layer index; physics consults this table for every contact and query.

#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace eng {

struct LayerMask {
    uint32_t bits = 0;
    constexpr bool has(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    constexpr bool operator==(const LayerMask&) const = default;
    static constexpr LayerMask all() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask of(int layer) { return {1u << layer}; }
};

class Layers {
  public:
    static constexpr int kCount = 32;

    // Layer index by name, or -1.
    static int index(std::string_view name);
    static const std::string& name(int layer);
    static void setName(int layer, std::string name);
    // "Ground,Trap" -> mask; unknown names are reported in `error` and skipped.
    static LayerMask mask(std::string_view commaSeparated, std::string* error = nullptr);
    static std::string maskNames(LayerMask m);

    static bool collides(int a, int b);
    static void setCollides(int a, int b, bool collide);
    // Ignores (or restores) every contact between two layers, both ways.
    static void ignore(int a, int b, bool ignore = true) { setCollides(a, b, !ignore); }
    static LayerMask collisionMask(int layer);

    // {"names": {"0":"Default", "8":"Player"...}, "ignore": [["Player","Deco"], ...]}
    static bool configure(const nlohmann::json& j, std::string* error);
    static void resetDefaults();
};

}  // namespace eng

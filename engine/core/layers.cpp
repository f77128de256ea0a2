#include "engine/core/layers.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine_context.h"

namespace eng {
namespace {
struct Table {
    std::array<std::string, Layers::kCount> names;
    std::array<uint32_t, Layers::kCount> matrix;
    Table() { reset(); }
    void reset() {
        names = {};
        names[0] = "Default";
        matrix.fill(0xFFFFFFFFu);
    }
};
Table& table() {
    return EngineContext::current().state<Table>();
}
const std::string kEmpty;
}  // namespace

int Layers::index(std::string_view name) {
    for (int i = 0; i < kCount; ++i)
        if (!table().names[i].empty() && table().names[i] == name) return i;
    return -1;
}

const std::string& Layers::name(int layer) {
    return (layer >= 0 && layer < kCount) ? table().names[layer] : kEmpty;
}

void Layers::setName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) table().names[layer] = std::move(name);
}

LayerMask Layers::mask(std::string_view text, std::string* error) {
    LayerMask m;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view part = text.substr(start, end - start);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        if (!part.empty()) {
            int i = index(part);
            if (i >= 0)
                m.bits |= 1u << i;
            else if (error)
                *error += (error->empty() ? "" : ", ") + std::string("unknown layer '") +
                          std::string(part) + "'";
        }
        start = end + 1;
    }
    return m;
}

std::string Layers::maskNames(LayerMask m) {
    std::string out;
    for (int i = 0; i < kCount; ++i) {
        if (!m.has(i)) continue;
        if (!out.empty()) out += ",";
        out += name(i).empty() ? std::to_string(i) : name(i);
    }
    return out;
}

bool Layers::collides(int a, int b) {
    if (a < 0 || a >= kCount || b < 0 || b >= kCount) return false;
    return (table().matrix[a] >> b) & 1u;
}

void Layers::setCollides(int a, int b, bool collide) {
    if (a < 0 || a >= kCount || b < 0 || b >= kCount) return;
    auto set = [&](int x, int y) {
        if (collide)
            table().matrix[x] |= 1u << y;
        else
            table().matrix[x] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
}

LayerMask Layers::collisionMask(int layer) {
    return (layer >= 0 && layer < kCount) ? LayerMask{table().matrix[layer]} : LayerMask{};
}

bool Layers::configure(const nlohmann::json& j, std::string* error) {
    if (!j.is_object()) {
        if (error) *error = "layers: expected an object";
        return false;
    }
    if (auto it = j.find("names"); it != j.end() && it->is_object()) {
        for (auto& [key, value] : it->items()) {
            int idx = -1;
            try {
                idx = std::stoi(key);
            } catch (...) {
            }
            if (idx < 0 || idx >= kCount || !value.is_string()) {
                if (error) *error = "layers: bad entry '" + key + "'";
                return false;
            }
            setName(idx, value.get<std::string>());
        }
    }
    if (auto it = j.find("ignore"); it != j.end() && it->is_array()) {
        for (auto& pair : *it) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() ||
                !pair[1].is_string()) {
                if (error) *error = "layers: 'ignore' entries are [\"A\", \"B\"]";
                return false;
            }
            int a = index(pair[0].get<std::string>()), b = index(pair[1].get<std::string>());
            if (a < 0 || b < 0) {
                if (error) *error = "layers: unknown layer in 'ignore'";
                return false;
            }
            ignore(a, b);
        }
    }
    return true;
}

void Layers::resetDefaults() {
    table().reset();
}

}  // namespace eng

/*
 * Keeps the layer names and the matrix of which layers collide, and translates between
 * comma-separated names and bit masks. Both tables live in the current engine context's state, and
 * every lookup or change goes through table() to reach them. Changes can be made one at a time
 * through the setters or together through configure(), which works on a copy and stores it only
 * when the whole JSON is valid. Either way the matrix stays symmetric, so the order of two layers
 * never matters.
 */
#include "engine/core/layers.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine_context.h"

namespace eng {
namespace {
// Bit b of matrix[a] is set when layers a and b collide. An empty name marks a layer as unnamed.
struct Table {
    std::array<std::string, Layers::kCount> names;
    std::array<uint32_t, Layers::kCount> matrix;
    Table() { reset(); }
    void reset() {
        names = {};
        names[0] = "Default";
        // All bits set: by default each layer collides with all others and with itself.
        matrix.fill(0xFFFFFFFFu);
    }
};
Table& table() {
    return EngineContext::current().state<Table>();
}
// name() returns a reference, so its out-of-range answer needs a string that outlives the call.
const std::string kEmpty;
}  // namespace

// Unnamed layers are skipped, so empty text gives -1 instead of matching one of them. If two
// layers share a name, the lowest number wins.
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

// Unknown names are appended to error while the known ones still set their bits, so error should
// start empty and be tested afterwards. Empty parts, as in "Ground,,Trap", are ignored.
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
        // Steps past the comma. After the last part end equals text.size(), so start goes beyond
        // it and the loop ends.
        start = end + 1;
    }
    return m;
}

std::string Layers::maskNames(LayerMask m) {
    std::string out;
    for (int i = 0; i < kCount; ++i) {
        if (!m.has(i)) continue;
        if (!out.empty()) out += ",";
        // An unnamed layer is written as its number: bits 0 and 2 with only layer 0 named give
        // "Default,2".
        out += name(i).empty() ? std::to_string(i) : name(i);
    }
    return out;
}

bool Layers::collides(int a, int b) {
    if (a < 0 || a >= kCount || b < 0 || b >= kCount) return false;
    return (table().matrix[a] >> b) & 1u;
}

void Layers::setCollides(int a, int b, bool collide) {
    // Out-of-range layers are ignored here, which also keeps the shifts and row indexes below
    // valid.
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

// Both sections are optional. The copy starts from the current table, so layers left out keep
// their names, and "ignore" only clears bits: pairs that already ignore each other stay that way.
bool Layers::configure(const nlohmann::json& j, std::string* error) {
    // Checked whole before anything changes: a half-read file would leave some layers renamed
    // and others colliding as before.
    Table next = table();
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!j.is_object()) return fail("expected an object");
    if (auto it = j.find("names"); it != j.end()) {
        if (!it->is_object()) return fail("names: expected an object of layer numbers");
        for (auto& [key, value] : it->items()) {
            // Digits only: stoi would take "8 x" as 8 and "99999999999" would throw.
            int idx = key.empty() || key.size() > 2 ? -1 : 0;
            // Once idx is -1 it stays -1, whatever follows. "12" goes 0, 1, 12, while "1x" goes 0,
            // 1, -1.
            for (char ch : key) idx = (idx < 0 || ch < '0' || ch > '9') ? -1 : idx * 10 + ch - '0';
            if (idx < 0 || idx >= kCount)
                return fail("names: '" + key + "': not a layer number from 0 to " +
                            std::to_string(kCount - 1));
            if (!value.is_string() || value.get<std::string>().empty())
                return fail("names: '" + key + "': expected a layer name, got " +
                            (value.is_string() ? "an empty text" : value.type_name()));
            next.names[idx] = value.get<std::string>();
        }
        // Duplicates are looked for only after all renames are in, so two layers can swap names in
        // one configuration.
        for (int a = 0; a < kCount; ++a)
            for (int b = a + 1; b < kCount; ++b)
                if (!next.names[a].empty() && next.names[a] == next.names[b])
                    return fail("names: '" + next.names[a] + "' names layers " + std::to_string(a) +
                                " and " + std::to_string(b));
    }
    if (auto it = j.find("ignore"); it != j.end()) {
        if (!it->is_array()) return fail("ignore: expected a list of [\"A\", \"B\"] pairs");
        // Searches next rather than calling index(), which would still see the old names. A pair
        // can thus use a name given in the same JSON.
        auto find = [&](const std::string& name) {
            for (int i = 0; i < kCount; ++i)
                if (!name.empty() && next.names[i] == name) return i;
            return -1;
        };
        for (size_t n = 0; n < it->size(); ++n) {
            const auto& pair = (*it)[n];
            const std::string where = "ignore[" + std::to_string(n) + "]: ";
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() ||
                !pair[1].is_string())
                return fail(where + "expected [\"A\", \"B\"]");
            int a = find(pair[0].get<std::string>()), b = find(pair[1].get<std::string>());
            if (a < 0 || b < 0)
                return fail(where + "unknown layer '" + pair[a < 0 ? 0 : 1].get<std::string>() +
                            "'");
            // Cleared in both rows to keep the matrix symmetric: for layers 2 and 5, bit 5 of row
            // 2 and bit 2 of row 5.
            next.matrix[a] &= ~(1u << b);
            next.matrix[b] &= ~(1u << a);
        }
    }
    // The only write to the live table; each failure above returns before reaching it.
    table() = next;
    return true;
}

void Layers::resetDefaults() {
    table().reset();
}

}  // namespace eng

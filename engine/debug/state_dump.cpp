/*
 * Builds a JSON snapshot of the running world for debugging. world() gathers clock, scene and log
 * data and calls object() for each object the runtime visits; object() reads transform, body,
 * colliders and registered component fields. Numbers pass through tidy() and log lines through
 * validUtf8(). Extensions registered beforehand sit in two process-wide lists and run last, on the
 * finished JSON, so they can add to or replace what is there.
 */
#include "engine/debug/state_dump.h"

#include <cmath>

#include "engine/physics/body.h"
#include "engine/physics/collider.h"

namespace eng {
namespace {
// A function-local static is built on first call, so an extension can register during static
// initialization of another source file, whatever the order.
std::vector<StateDump::ObjectExtension>& objectExtensions() {
    static std::vector<StateDump::ObjectExtension> v;
    return v;
}
std::vector<StateDump::RootExtension>& rootExtensions() {
    static std::vector<StateDump::RootExtension> v;
    return v;
}
// Log lines may carry bytes from anywhere (a file name, a broken save); JSON text must be
// UTF-8, so a byte that does not start a well-formed sequence becomes U+FFFD.
std::string validUtf8(const std::string& in) {
    std::string out;
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        auto b = static_cast<unsigned char>(in[i]);
        size_t len = b < 0x80           ? 1
                     : (b >> 5) == 0x6  ? 2
                     : (b >> 4) == 0xE  ? 3
                     : (b >> 3) == 0x1E ? 4
                                        : 0;
        bool ok = len > 0 && i + len <= in.size();
        // The length check comes first, so a sequence cut off at the end of the string fails
        // without reading past it.
        for (size_t k = 1; ok && k < len; ++k)
            ok = (static_cast<unsigned char>(in[i + k]) & 0xC0) == 0x80;
        if (ok && len > 1) {
            // Refuse overlong forms, surrogates and values past U+10FFFF, as JSON readers do.
            unsigned cp = b & (0x7F >> len);
            for (size_t k = 1; k < len; ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(in[i + k]) & 0x3F);
            // Indexed by sequence length; the smallest code point that needs that many bytes. C0
            // AF decodes to 0x2F, below 0x80, so it is refused as overlong.
            static const unsigned kMin[] = {0, 0, 0x80, 0x800, 0x10000};
            ok = cp >= kMin[len] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        }
        if (ok) {
            out.append(in, i, len);
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so decoding resumes at the very next one: C0 AF gives two
            // replacement characters, and a valid character after a bad byte survives.
            ++i;
        }
    }
    return out;
}
// Rounded so dumps compare stably across compilers and stay readable.
double tidy(double v) {
    double r = std::round(v * 1e5) / 1e5;
    // Turns negative zero into plain zero: -0.000001 rounds to -0, which would otherwise print as
    // "-0.0" and differ from "0.0".
    return r == 0 ? 0 : r;
}
nlohmann::json vec(Vec3 v) {
    return {tidy(v.x), tidy(v.y), tidy(v.z)};
}
const char* bodyTypeName(BodyType t) {
    switch (t) {
        case BodyType::Dynamic:
            return "Dynamic";
        case BodyType::Kinematic:
            return "Kinematic";
        default:
            return "Static";
    }
}
}  // namespace

void StateDump::addObjectExtension(ObjectExtension fn) {
    objectExtensions().push_back(std::move(fn));
}
void StateDump::addRootExtension(RootExtension fn) {
    rootExtensions().push_back(std::move(fn));
}

nlohmann::json StateDump::object(const SceneObject& o) {
    nlohmann::json j;
    j["name"] = o.name();
    j["path"] = o.path();
    j["tag"] = o.tag();
    // A layer without a name is written as its number.
    j["layer"] = Layers::name(o.layer()).empty() ? nlohmann::json(o.layer())
                                                 : nlohmann::json(Layers::name(o.layer()));
    j["active"] = o.activeInHierarchy();
    j["position"] = vec(o.position());
    j["scale"] = vec(o.localScale());
    j["rotation"] = tidy(o.rotation());
    if (auto* b = o.get<PhysicsBody>()) {
        Vec2 v = b->velocity();
        // The outer list becomes a JSON object because every inner list is a pair starting with a
        // string; velocity's two numbers stay an array.
        j["body"] = {{"type", bodyTypeName(b->bodyType)},
                     {"velocity", {tidy(v.x), tidy(v.y)}},
                     {"gravityScale", tidy(b->gravityScale)}};
    }
    nlohmann::json colliders = nlohmann::json::array();
    nlohmann::json comps = nlohmann::json::object();
    for (auto& c : o.components()) {
        if (c->destroyed()) continue;
        if (auto* col = dynamic_cast<Collider*>(c.get()))
            colliders.push_back(
                {{"kind", col->kind()}, {"enabled", col->enabled()}, {"trigger", col->isTrigger}});
        nlohmann::json fields = nlohmann::json::object();
        c->componentClass().forEachField([&](const FieldInfo& f) {
            nlohmann::json v = f.write(*c);
            // Only a field that is itself a float is rounded; numbers nested in an array or object
            // keep the form write() gave them.
            if (v.is_number_float()) v = tidy(v.get<double>());
            fields[f.name] = std::move(v);
        });
        // Set after the registered fields, so the component's own state wins over a field named
        // "enabled".
        fields["enabled"] = c->enabled();
        // Two components of one class on one object: the second is "Class#2".
        std::string key = c->className();
        for (int n = 2; comps.contains(key); ++n) key = c->className() + "#" + std::to_string(n);
        comps[key] = std::move(fields);
    }
    // The "colliders" key is left out when there are none, while "components" is always written.
    if (!colliders.empty()) j["colliders"] = std::move(colliders);
    j["components"] = std::move(comps);
    for (auto& ext : objectExtensions()) ext(o, j);
    return j;
}

nlohmann::json StateDump::world(const Runtime& rt) {
    nlohmann::json j;
    Runtime& r = const_cast<Runtime&>(rt);
    j["frame"] = r.clock().frame();
    j["time"] = tidy(r.clock().time());
    j["timeScale"] = tidy(r.clock().timeScale());
    j["scene"] = rt.sceneName();
    nlohmann::json objects = nlohmann::json::array();
    rt.forEachObject([&](SceneObject& o) { objects.push_back(object(o)); });
    j["objects"] = std::move(objects);
    nlohmann::json log = nlohmann::json::array();
    // The JSON library's dump() throws on invalid UTF-8 by default, so one bad log line could lose
    // the whole dump.
    for (const std::string& line : Log::lines()) log.push_back(validUtf8(line));
    j["log"] = std::move(log);
    // Empty defaults keep these keys present when no extension fills them.
    j["sounds"] = nlohmann::json::array();
    j["prefs"] = nlohmann::json::object();
    for (auto& ext : rootExtensions()) ext(j);
    return j;
}

}  // namespace eng

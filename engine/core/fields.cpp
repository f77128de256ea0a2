/*
 * Walks component classes up their base chain to list and look up fields, and converts JSON values
 * into vectors, colours, layer masks, templates and object references. The helpers in codec_detail
 * parse text, check numbers and word the errors, while the FieldCodec readers try each accepted
 * JSON shape in turn. A reader returns an empty string on success and an error text otherwise, and
 * it assigns its target only once the whole value has been accepted. Object references are
 * resolved through the FieldContext while content loads, and remap later redirects them when a
 * tree of objects is copied.
 */
#include "engine/core/fields.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace eng {

ComponentClass::ComponentClass(std::string name, const ComponentClass* base,
                               std::function<std::unique_ptr<Component>()> create)
    : name_(std::move(name)), base_(base), create_(std::move(create)) {}

// A class counts as its own kind. Classes are compared by address, which works because
// staticClass() hands out one object per class.
bool ComponentClass::isA(const ComponentClass& other) const {
    for (const ComponentClass* c = this; c; c = c->base_)
        if (c == &other) return true;
    return false;
}

// Recursion reaches the root class before any field is visited, so base fields come out ahead of
// derived ones.
void ComponentClass::forEachField(const std::function<void(const FieldInfo&)>& fn) const {
    if (base_) base_->forEachField(fn);
    for (auto& f : fields_) fn(f);
}

// Searches from the most derived class upward, so a derived field hides a base field of the same
// name. The result points into fields_, so a later addField on that class may invalidate it.
const FieldInfo* ComponentClass::findField(std::string_view name) const {
    for (const ComponentClass* c = this; c; c = c->base_)
        for (auto& f : c->fields_)
            if (f.name == name) return &f;
    return nullptr;
}

// Pairs with the extern template declaration in the header, which stops other sources from
// instantiating the registry themselves.
template class ClassRegistry<ComponentClass>;

const ComponentClass* ComponentClass::find(std::string_view name) {
    return ClassRegistry<ComponentClass>::find(name);
}

std::vector<const ComponentClass*> ComponentClass::all() {
    std::vector<const ComponentClass*> out;
    for (auto& [n, c] : ClassRegistry<ComponentClass>::byName()) out.push_back(c);
    return out;
}

void ComponentClass::add(const ComponentClass& c) {
    ClassRegistry<ComponentClass>::add(c, nullptr, "component");
}

namespace codec_detail {

// The offending value is cut to 40 bytes so that a large object or list doesn't swamp the message.
std::string typeError(const nlohmann::json& j, const char* want) {
    std::string shown = j.dump();
    if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
    return std::string("expected ") + want + ", got " + shown;
}

std::string rangeError(const nlohmann::json& j, long double lo, long double hi) {
    char buf[96];
    // The widest 64-bit range takes 43 characters, so the buffer has room to spare.
    std::snprintf(buf, sizeof buf, "%.0Lf to %.0Lf", lo, hi);
    return typeError(j, (std::string("a whole number from ") + buf).c_str());
}

bool finiteFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    // Checked before the cast, because converting a double beyond the float range is undefined:
    // 1e39 is refused, as a float ends near 3.4e38. On failure out keeps its value.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

// Reads exactly count numbers, with spaces, commas and opening brackets allowed before each. For
// "(3, 4)" and a count of 2 it skips "(", reads 3, skips ", ", reads 4 and then skips ")". A
// failure may leave some of out written, so callers pass a scratch buffer.
bool parseNumbers(const std::string& text, float* out, int count) {
    const char* p = text.data();
    const char* end = p + text.size();
    for (int i = 0; i < count; ++i) {
        while (p < end && (*p == ' ' || *p == ',' || *p == '(' || *p == '[')) ++p;
        auto [next, ec] = std::from_chars(p, end, out[i]);
        // from_chars also accepts "inf" and "nan", hence the extra finite test.
        if (ec != std::errc() || !std::isfinite(out[i])) return false;
        p = next;
    }
    while (p < end && (*p == ' ' || *p == ')' || *p == ']')) ++p;
    // Leftover text is an error: "1,2,3" with a count of 2 stops at ",3" and fails.
    return p == end;
}

bool parseColor(const std::string& text, Color& out) {
    // Tiled writes "#AARRGGBB"; designers also type "#RRGGBB".
    if (text.empty() || text[0] != '#') return false;
    std::string hex = text.substr(1);
    unsigned v = 0;
    // Hex digits are checked first because stoul throws on text it can't convert.
    for (char ch : hex)
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
    auto byte = [&](size_t at) { return std::stoul(hex.substr(at, 2), nullptr, 16) / 255.f; };
    if (hex.size() == 8) {
        // Alpha comes first in the text but last in Color: "#80FF0000" gives red 1, green 0, blue
        // 0 and alpha 128/255.
        out = {byte(2), byte(4), byte(6), byte(0)};
    } else if (hex.size() == 6) {
        out = {byte(0), byte(2), byte(4), 1.f};
    } else {
        return false;
    }
    (void)v;
    return true;
}

std::string colorText(const Color& c) {
    // Clamping keeps each channel to two hex digits, and adding 0.5 rounds to nearest: 0.5 becomes
    // 128, written "80".
    auto b = [](float f) { return static_cast<unsigned>(clamp(f, 0, 1) * 255.f + 0.5f); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", b(c.a), b(c.r), b(c.g), b(c.b));
    return buf;
}

// A null result has two meanings: no object was asked for, or the lookup failed. Only err tells
// them apart, so callers must test it rather than the pointer, and pass it in empty.
SceneObject* objectFromJson(const nlohmann::json& j, const FieldContext& ctx, std::string& err) {
    if (j.is_null()) return nullptr;
    if (j.is_object() && j.contains("path") && j["path"].is_string()) {
        SceneObject* o = ctx.objectByPath(j["path"].get<std::string>());
        if (!o) err = "no object at path '" + j["path"].get<std::string>() + "'";
        return o;
    }
    int id = -1;
    if (j.is_number_integer())
        id = j.get<int>();
    else if (j.is_object() && j.contains("id") && j["id"].is_number_integer())
        id = j["id"].get<int>();
    else {
        err = typeError(j, "an object reference");
        return nullptr;
    }
    if (id == 0) return nullptr;  // Tiled's "no object"
    SceneObject* o = ctx.objectById(id);
    if (!o) err = "no object " + std::to_string(id);
    return o;
}

nlohmann::json objectToJson(const SceneObject* o) {
    if (!o || o->destroyed()) return nullptr;
    return o->path();
}

// Returns the first match in component order, derived classes included. The object must not be
// null.
Component* findComponentOf(SceneObject* o, const ComponentClass& cls) {
    for (auto& c : o->components())
        if (c->componentClass().isA(cls)) return c.get();
    return nullptr;
}

}  // namespace codec_detail

std::string FieldCodec<Vec2>::read(Vec2& v, const nlohmann::json& j, const FieldContext&) {
    using codec_detail::finiteFloat;
    // Scratch space, so that a valid x followed by a bad y leaves v as it was.
    float f[2];
    if (j.is_array() && j.size() == 2 && finiteFloat(j[0], f[0]) && finiteFloat(j[1], f[1])) {
        v = {f[0], f[1]};
    } else if (j.is_object() && j.contains("x") && j.contains("y") && finiteFloat(j["x"], f[0]) &&
               finiteFloat(j["y"], f[1])) {
        v = {f[0], f[1]};
    } else if (j.is_string() && codec_detail::parseNumbers(j.get<std::string>(), f, 2)) {
        v = {f[0], f[1]};
    } else {
        return codec_detail::typeError(j, "a vector \"x,y\"");
    }
    return {};
}

std::string FieldCodec<Vec3>::read(Vec3& v, const nlohmann::json& j, const FieldContext& ctx) {
    using codec_detail::finiteFloat;
    float f[3];
    if (j.is_array() && j.size() == 3 && finiteFloat(j[0], f[0]) && finiteFloat(j[1], f[1]) &&
        finiteFloat(j[2], f[2])) {
        v = {f[0], f[1], f[2]};
        return {};
    }
    if (j.is_string() && codec_detail::parseNumbers(j.get<std::string>(), f, 3)) {
        v = {f[0], f[1], f[2]};
        return {};
    }
    // Two-part values are accepted with z set to 0, so [3, 4] becomes {3, 4, 0}. The Vec2 error is
    // dropped in favour of one that names the three-part form.
    Vec2 two;
    if (FieldCodec<Vec2>::read(two, j, ctx).empty()) {
        v = {two.x, two.y, 0};
        return {};
    }
    return codec_detail::typeError(j, "a vector \"x,y,z\"");
}

std::string FieldCodec<Color>::read(Color& v, const nlohmann::json& j, const FieldContext&) {
    if (j.is_string() && codec_detail::parseColor(j.get<std::string>(), v)) return {};
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so a list of three numbers gives an opaque colour. List values are
        // taken as they are, without dividing by 255.
        float f[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < j.size(); ++i)
            if (!codec_detail::finiteFloat(j[i], f[i]))
                return codec_detail::typeError(j, "a colour");
        v = {f[0], f[1], f[2], f[3]};
        return {};
    }
    return codec_detail::typeError(j, "a colour \"#AARRGGBB\"");
}

std::string FieldCodec<LayerMask>::read(LayerMask& v, const nlohmann::json& j,
                                        const FieldContext&) {
    if (j.is_number_integer()) {
        // Keeps the low 32 bits, so -1 selects every bit of the mask.
        v.bits = static_cast<uint32_t>(j.get<long long>());
        return {};
    }
    if (!j.is_string()) return codec_detail::typeError(j, "layer names \"Ground,Trap\"");
    std::string err;
    // Parsed into a separate mask, so one unknown name rejects the whole text and v stays
    // unchanged.
    LayerMask m = Layers::mask(j.get<std::string>(), &err);
    if (!err.empty()) return err;
    v = m;
    return {};
}

std::string FieldCodec<Prototype>::read(Prototype& v, const nlohmann::json& j,
                                        const FieldContext& ctx) {
    // Null and empty text both clear the reference and count as success.
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        v = {};
        return {};
    }
    if (!j.is_string()) return codec_detail::typeError(j, "a template name");
    SceneObject* o = ctx.prototype(j.get<std::string>());
    if (!o) return "no template '" + j.get<std::string>() + "'";
    // The name is stored beside the pointer because write() emits the name, not the object.
    v = {o, j.get<std::string>()};
    return {};
}

}  // namespace eng

namespace eng {

std::unique_ptr<Component> ComponentClass::create() const {
    // define() leaves create_ empty for abstract classes and those without a default constructor,
    // so callers must expect null for them.
    return create_ ? create_() : nullptr;
}

std::string FieldCodec<Ref<SceneObject>>::read(Ref<SceneObject>& v, const nlohmann::json& j,
                                               const FieldContext& ctx) {
    std::string err;
    SceneObject* o = codec_detail::objectFromJson(j, ctx, err);
    if (!err.empty()) return err;
    v = o;
    return {};
}

nlohmann::json FieldCodec<Ref<SceneObject>>::write(const Ref<SceneObject>& v) {
    return codec_detail::objectToJson(v.get());
}

void FieldCodec<Ref<SceneObject>>::remap(Ref<SceneObject>& v, const RemapTable& t) {
    // Only objects inside the copied tree are in the table. A reference to anything outside it
    // finds no entry and keeps pointing at the same object.
    if (auto it = t.objects.find(v.get()); it != t.objects.end()) v = it->second;
}

}  // namespace eng

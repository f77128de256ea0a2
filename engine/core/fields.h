#pragma once
// Typed fields of component classes, registered once next to their declaration:
//
//     class MyGameManager : public eng::Component {
//         LP_COMPONENT(MyGameManager, eng::Component)
//         LP_FIELD(float, m_timerCountDown, = 100);
//     };
//
// Content finds a class by name once its module's registration function has called
// eng::registerComponent<MyGameManager>() (docs/architecture.md, "Registering classes").
//
// The registry serves three purposes: content sets fields by name (Tiled custom properties),
// the simulator's dump writes every field, and copying an object copies exactly these values.

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/enum_names.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/tracked.h"

namespace eng {

class Component;
class SceneObject;

// What content loading can resolve while it sets fields.
class FieldContext {
  public:
    virtual ~FieldContext() = default;
    // An object of the content being built, by its content id (Tiled object id).
    virtual SceneObject* objectById(int id) const {
        (void)id;
        return nullptr;
    }
    // An object of the tree being built, by its path below the tree's root ("Feet/Left").
    virtual SceneObject* objectByPath(const std::string& path) const {
        (void)path;
        return nullptr;
    }
    // A template (a prototype object, never in the scene) by resource name.
    virtual SceneObject* prototype(const std::string& name) const {
        (void)name;
        return nullptr;
    }
};

// Old -> new, when a tree of objects is copied: references inside the copied tree follow it.
struct RemapTable {
    std::unordered_map<const SceneObject*, SceneObject*> objects;
    std::unordered_map<const Component*, Component*> components;
};

// A template reference: a prototype object that is copied into the scene on demand.
struct Prototype {
    SceneObject* object = nullptr;
    std::string name;
    explicit operator bool() const { return object != nullptr; }
};

// Converts one field type from and to JSON. read() returns an error text, empty on success.
template <class T, class Enable = void>
struct FieldCodec;

// What a field holds, for tools that describe fields to level designers (the Tiled project).
enum class FieldKind {
    Bool,
    Int,
    Float,
    Text,
    Vec2,
    Vec3,
    Color,
    Layers,
    Prototype,
    Enum,
    Object,
    Component,
    List,
    Clip,
    Other
};

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Other;
    std::string enumName;  // Enum: the enum's name in code ("GemBehaviour::ITEM_TYPE")
    std::span<const char* const> enumValues;  // Enum: names by value
    std::string referenced;                   // Component: the class a reference points at
    std::function<std::string(Component&, const nlohmann::json&, const FieldContext&)> read;
    std::function<nlohmann::json(const Component&)> write;
    std::function<void(Component&, const Component&)> copy;
    std::function<void(Component&, const RemapTable&)> remap;  // empty unless a reference
};

class ComponentClass {
  public:
    ComponentClass(std::string name, const ComponentClass* base,
                   std::function<std::unique_ptr<Component>()> create);

    const std::string& name() const { return name_; }
    const ComponentClass* base() const { return base_; }
    std::unique_ptr<Component> create() const;
    bool isA(const ComponentClass& other) const;

    void addField(FieldInfo f) { fields_.push_back(std::move(f)); }
    // Base class fields first, in declaration order.
    void forEachField(const std::function<void(const FieldInfo&)>& fn) const;
    const FieldInfo* findField(std::string_view name) const;

    // Content finds classes here by name. Only classes a module's registration function added
    // are found: linking a class in registers nothing.
    static const ComponentClass* find(std::string_view name);
    static std::vector<const ComponentClass*> all();
    // Adds a class and its bases to the by-name table. Adding the same class again does
    // nothing; a second class under a taken name stops the program (content would be
    // ambiguous).
    static void add(const ComponentClass& c);

    template <class C>
    static ComponentClass& define(const char* name, const ComponentClass* base) {
        std::function<std::unique_ptr<Component>()> make;
        if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>)
            make = [] { return std::unique_ptr<Component>(new C()); };
        return ClassRegistry<ComponentClass>::keep(
            std::make_unique<ComponentClass>(name, base, std::move(make)));
    }

  private:
    std::string name_;
    const ComponentClass* base_;
    std::function<std::unique_ptr<Component>()> create_;
    std::vector<FieldInfo> fields_;
};

extern template class ClassRegistry<ComponentClass>;

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

template <class T>
void describeField(FieldInfo& f) {
    if constexpr (std::is_same_v<T, bool>) {
        f.kind = FieldKind::Bool;
    } else if constexpr (std::is_enum_v<T>) {
        f.kind = FieldKind::Int;
        if constexpr (NamedEnum<T>) {
            f.kind = FieldKind::Enum;
            f.enumName = lpEnumTypeName(T{});
            f.enumValues = lpEnumNames(T{});
        }
    } else if constexpr (std::is_integral_v<T>) {
        f.kind = FieldKind::Int;
    } else if constexpr (std::is_floating_point_v<T>) {
        f.kind = FieldKind::Float;
    } else if constexpr (std::is_same_v<T, std::string>) {
        f.kind = FieldKind::Text;
    } else if constexpr (std::is_same_v<T, Vec2>) {
        f.kind = FieldKind::Vec2;
    } else if constexpr (std::is_same_v<T, Vec3>) {
        f.kind = FieldKind::Vec3;
    } else if constexpr (std::is_same_v<T, Color>) {
        f.kind = FieldKind::Color;
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        f.kind = FieldKind::Layers;
    } else if constexpr (std::is_same_v<T, Prototype>) {
        f.kind = FieldKind::Prototype;
    } else if constexpr (std::is_same_v<T, Ref<SceneObject>>) {
        f.kind = FieldKind::Object;
    } else if constexpr (IsList<T>::value) {
        f.kind = FieldKind::List;
    } else if constexpr (requires { FieldCodec<T>::kKind; }) {
        f.kind = FieldCodec<T>::kKind;
    } else if constexpr (requires { T::element_type::staticClass(); }) {
        f.kind = FieldKind::Component;
        f.referenced = T::element_type::staticClass().name();
    }
}

template <class Owner, class T>
struct FieldRegistrar {
    FieldRegistrar(const char* name, T Owner::*member) {
        FieldInfo f;
        f.name = name;
        describeField<T>(f);
        f.read = [member](Component& c, const nlohmann::json& j, const FieldContext& ctx) {
            return FieldCodec<T>::read(static_cast<Owner&>(c).*member, j, ctx);
        };
        f.write = [member](const Component& c) {
            return FieldCodec<T>::write(static_cast<const Owner&>(c).*member);
        };
        f.copy = [member](Component& dst, const Component& src) {
            static_cast<Owner&>(dst).*member = static_cast<const Owner&>(src).*member;
        };
        if constexpr (requires(T & v, const RemapTable& t) { FieldCodec<T>::remap(v, t); })
            f.remap = [member](Component& c, const RemapTable& t) {
                FieldCodec<T>::remap(static_cast<Owner&>(c).*member, t);
            };
        Owner::staticClass().addField(std::move(f));
    }
};

#define LP_COMPONENT(Class, Base)                                               \
  public:                                                                       \
    using Self = Class;                                                         \
    static ::eng::ComponentClass& staticClass() {                               \
        static ::eng::ComponentClass& c =                                       \
            ::eng::ComponentClass::define<Class>(#Class, &Base::staticClass()); \
        return c;                                                               \
    }                                                                           \
    const ::eng::ComponentClass& componentClass() const override {              \
        return staticClass();                                                   \
    }

// The one line a module's registration function has per component class.
template <class C>
void registerComponent() {
    ComponentClass::add(C::staticClass());
}

#define LP_FIELD(Type, name, ...)                                           \
    Type name __VA_ARGS__;                                                  \
    static inline const ::eng::FieldRegistrar<Self, Type> lp_field_##name { \
#name, &Self::name                                                  \
    }

// ---- codecs --------------------------------------------------------------------------------

namespace codec_detail {
std::string typeError(const nlohmann::json& j, const char* want);
bool parseNumbers(const std::string& text, float* out, int count);
bool parseColor(const std::string& text, Color& out);
std::string colorText(const Color& c);
SceneObject* objectFromJson(const nlohmann::json& j, const FieldContext& ctx, std::string& err);
nlohmann::json objectToJson(const SceneObject* o);
Component* findComponentOf(SceneObject* o, const ComponentClass& cls);
std::string rangeError(const nlohmann::json& j, long double lo, long double hi);
// A JSON number that a float holds: finite and within the float's range.
bool finiteFloat(const nlohmann::json& j, float& out);

// True when the JSON integer j is a value of T.
template <class T>
bool integerFits(const nlohmann::json& j) {
    if (j.is_number_unsigned())
        return j.get<unsigned long long>() <=
               static_cast<unsigned long long>(std::numeric_limits<T>::max());
    long long n = j.get<long long>();
    if constexpr (std::is_unsigned_v<T>)
        return n >= 0 && static_cast<unsigned long long>(n) <= std::numeric_limits<T>::max();
    else
        return n >= static_cast<long long>(std::numeric_limits<T>::min()) &&
               n <= static_cast<long long>(std::numeric_limits<T>::max());
}
}  // namespace codec_detail

template <>
struct FieldCodec<bool> {
    static std::string read(bool& v, const nlohmann::json& j, const FieldContext&) {
        if (j.is_boolean())
            v = j.get<bool>();
        else if (j.is_number())
            v = j.get<double>() != 0;
        else if (j.is_string() && (j == "true" || j == "false"))
            v = j == "true";
        else
            return codec_detail::typeError(j, "a bool");
        return {};
    }
    static nlohmann::json write(bool v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static std::string read(T& v, const nlohmann::json& j, const FieldContext&) {
        if (j.is_number()) {
            // Range first: converting an out-of-range double is undefined, and content may
            // hold any number.
            double d = j.get<double>();
            if (!std::isfinite(d)) return codec_detail::typeError(j, "a finite number");
            if constexpr (std::is_integral_v<T>) {
                if (j.is_number_integer()) {
                    if (!codec_detail::integerFits<T>(j))
                        return codec_detail::rangeError(j, std::numeric_limits<T>::min(),
                                                        std::numeric_limits<T>::max());
                    v = j.is_number_unsigned() ? static_cast<T>(j.get<unsigned long long>())
                                               : static_cast<T>(j.get<long long>());
                    return {};
                }
                if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
                    d > static_cast<double>(std::numeric_limits<T>::max()))
                    return codec_detail::rangeError(j, std::numeric_limits<T>::min(),
                                                    std::numeric_limits<T>::max());
                if (d != std::trunc(d)) return codec_detail::typeError(j, "a whole number");
                v = static_cast<T>(d);
            } else {
                if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
                    return codec_detail::typeError(j, "a number in range");
                v = static_cast<T>(d);
            }
            return {};
        }
        if (j.is_string()) {
            float f = 0;
            if (!codec_detail::parseNumbers(j.get<std::string>(), &f, 1))
                return codec_detail::typeError(j, "a number");
            nlohmann::json n = f;
            return read(v, n, FieldContext{});
        }
        return codec_detail::typeError(j, std::is_integral_v<T> ? "a whole number" : "a number");
    }
    static nlohmann::json write(T v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static std::string read(std::string& v, const nlohmann::json& j, const FieldContext&) {
        if (!j.is_string()) return codec_detail::typeError(j, "a text");
        v = j.get<std::string>();
        return {};
    }
    static nlohmann::json write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vec2> {
    static std::string read(Vec2& v, const nlohmann::json& j, const FieldContext&);
    static nlohmann::json write(Vec2 v) { return {v.x, v.y}; }
};
template <>
struct FieldCodec<Vec3> {
    static std::string read(Vec3& v, const nlohmann::json& j, const FieldContext&);
    static nlohmann::json write(Vec3 v) { return {v.x, v.y, v.z}; }
};
template <>
struct FieldCodec<Color> {
    static std::string read(Color& v, const nlohmann::json& j, const FieldContext&);
    static nlohmann::json write(const Color& v) { return codec_detail::colorText(v); }
};
template <>
struct FieldCodec<LayerMask> {
    static std::string read(LayerMask& v, const nlohmann::json& j, const FieldContext&);
    static nlohmann::json write(LayerMask v) { return Layers::maskNames(v); }
};
template <>
struct FieldCodec<Prototype> {
    static std::string read(Prototype& v, const nlohmann::json& j, const FieldContext& ctx);
    static nlohmann::json write(const Prototype& v) {
        return v.name.empty() ? nlohmann::json() : nlohmann::json(v.name);
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string read(E& v, const nlohmann::json& j, const FieldContext&) {
        if (j.is_number_integer()) {
            // A number must still be one of the enum's values: any other is undefined to hold.
            if constexpr (NamedEnum<E>) {
                auto count = static_cast<long long>(lpEnumNames(E{}).size());
                if (j.is_number_unsigned()
                        ? j.get<unsigned long long>() >= static_cast<unsigned long long>(count)
                        : (j.get<long long>() < 0 || j.get<long long>() >= count))
                    return "unknown value " + j.dump();
            } else {
                using U = std::underlying_type_t<E>;
                if (!codec_detail::integerFits<U>(j)) return "unknown value " + j.dump();
            }
            v = static_cast<E>(j.get<long long>());
            return {};
        }
        if constexpr (NamedEnum<E>) {
            if (j.is_string()) {
                auto names = lpEnumNames(E{});
                for (size_t i = 0; i < names.size(); ++i)
                    if (j.get<std::string>() == names[i]) {
                        v = static_cast<E>(i);
                        return {};
                    }
                return "unknown value " + j.dump();
            }
        }
        return codec_detail::typeError(j, "an enum name or number");
    }
    static nlohmann::json write(E v) {
        if constexpr (NamedEnum<E>) {
            auto names = lpEnumNames(E{});
            int i = static_cast<int>(v);
            if (i >= 0 && i < static_cast<int>(names.size())) return names[i];
        }
        return static_cast<int>(v);
    }
};

// References to objects in the content: a Tiled object reference (its id).
template <>
struct FieldCodec<Ref<SceneObject>> {
    // Defined in fields.cpp: they need the complete object type.
    static std::string read(Ref<SceneObject>& v, const nlohmann::json& j, const FieldContext& ctx);
    static nlohmann::json write(const Ref<SceneObject>& v);
    static void remap(Ref<SceneObject>& v, const RemapTable& t);
};

// A reference to a component of a referenced object.
template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static std::string read(Ref<C>& v, const nlohmann::json& j, const FieldContext& ctx) {
        std::string err;
        SceneObject* o = codec_detail::objectFromJson(j, ctx, err);
        if (!err.empty()) return err;
        if (!o) {
            v = nullptr;
            return {};
        }
        Component* c = codec_detail::findComponentOf(o, C::staticClass());
        if (!c) return "the referenced object has no " + C::staticClass().name();
        v = static_cast<C*>(c);
        return {};
    }
    static nlohmann::json write(const Ref<C>& v);
    static void remap(Ref<C>& v, const RemapTable& t) {
        if (auto it = t.components.find(v.get()); it != t.components.end())
            v = static_cast<C*>(it->second);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string read(std::vector<T>& v, const nlohmann::json& j, const FieldContext& ctx) {
        nlohmann::json arr = j;
        if (j.is_string()) {
            // "a, b, c" for lists of simple values typed in a Tiled property.
            arr = nlohmann::json::array();
            std::string s = j.get<std::string>();
            size_t start = 0;
            while (start <= s.size() && !s.empty()) {
                size_t end = s.find(',', start);
                if (end == std::string::npos) end = s.size();
                std::string part = s.substr(start, end - start);
                while (!part.empty() && part.front() == ' ') part.erase(0, 1);
                while (!part.empty() && part.back() == ' ') part.pop_back();
                if constexpr (std::is_arithmetic_v<T>) {
                    float f;
                    if (codec_detail::parseNumbers(part, &f, 1))
                        arr.push_back(f);
                    else
                        arr.push_back(part);
                } else {
                    arr.push_back(part);
                }
                start = end + 1;
            }
        }
        if (!arr.is_array()) return codec_detail::typeError(j, "a list");
        std::vector<T> out(arr.size());
        for (size_t i = 0; i < arr.size(); ++i) {
            std::string err = FieldCodec<T>::read(out[i], arr[i], ctx);
            if (!err.empty()) return "item " + std::to_string(i) + ": " + err;
        }
        v = std::move(out);
        return {};
    }
    static nlohmann::json write(const std::vector<T>& v) {
        nlohmann::json arr = nlohmann::json::array();
        for (const auto& e : v) arr.push_back(FieldCodec<T>::write(e));
        return arr;
    }
    static void remap(std::vector<T>& v, const RemapTable& t) requires requires(T& e) {
        FieldCodec<T>::remap(e, t);
    }
    {
        for (auto& e : v) FieldCodec<T>::remap(e, t);
    }
};

}  // namespace eng

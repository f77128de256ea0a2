#pragma once
// State behaviours: objects carried by an animator's states that do an actor's work while the
// state is current. A graph names them by class; every SpriteAnimator makes ONE object per state
// and named class, which lives as long as the animator (and so its object) and keeps its
// fields between visits of the state.
//
//     class FindPlayerBehaviour : public eng::StateBehaviour {
//         LP_STATE_BEHAVIOUR(FindPlayerBehaviour)           // or (Class, Base) for a subclass
//     public:
//         LP_STATE_FIELD(int, amountOfTurns, = 3);          // may be set from the graph file
//         void onStateEnter(eng::SpriteAnimator& a) override;
//     };
//
// A graph finds the class by its own name once the module's registration function has called
// eng::registerStateBehaviour<FindPlayerBehaviour>(); adding one never touches the engine.
// Callbacks (all on the main thread, inside the animator's update, see animator.h):
//   onStateEnter   the state became current (after the previous state's onStateExit)
//   onStateUpdate  once per animator update while the state is current, after transitions
//   onStateExit    the state stops being current (before the next state's onStateEnter)

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animator/animator.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/core/tracked.h"

namespace eng {

class SpriteAnimator;
class SceneObject;
class StateBehaviour;

class StateBehaviourClass {
  public:
    using Factory = std::function<std::unique_ptr<StateBehaviour>()>;
    struct Field {
        std::string name;
        // Returns an error text, empty on success.
        std::function<std::string(StateBehaviour&, const nlohmann::json&)> read;
    };

    StateBehaviourClass(std::string name, const StateBehaviourClass* base, Factory make);
    const std::string& name() const { return name_; }
    const StateBehaviourClass* base() const { return base_; }
    std::unique_ptr<StateBehaviour> create() const { return make_ ? make_() : nullptr; }
    void addField(Field f) { fields_.push_back(std::move(f)); }
    const Field* findField(std::string_view name) const;

    // Graphs find classes here by name: only the ones a module's registration function added.
    static const StateBehaviourClass* find(std::string_view name);
    static std::vector<std::string> names();
    // Adds a class and its bases (not the root); the same class again does nothing, another
    // class under a taken name stops the program.
    static void add(const StateBehaviourClass& c);

    template <class C>
    static StateBehaviourClass& define(const char* name, const StateBehaviourClass* base) {
        Factory make;
        if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>)
            make = [] { return std::unique_ptr<StateBehaviour>(new C()); };
        return ClassRegistry<StateBehaviourClass>::keep(
            std::make_unique<StateBehaviourClass>(name, base, std::move(make)));
    }

  private:
    std::string name_;
    const StateBehaviourClass* base_;
    Factory make_;
    std::vector<Field> fields_;
};

extern template class ClassRegistry<StateBehaviourClass>;

class StateBehaviour : public Tracked {
  public:
    StateBehaviour() = default;
    StateBehaviour(const StateBehaviour&) = delete;
    StateBehaviour& operator=(const StateBehaviour&) = delete;
    ~StateBehaviour() override = default;

    static StateBehaviourClass& staticClass();
    virtual const StateBehaviourClass& behaviourClass() const { return staticClass(); }

    virtual void onStateEnter(SpriteAnimator& animator) { (void)animator; }
    virtual void onStateUpdate(SpriteAnimator& animator) { (void)animator; }
    virtual void onStateExit(SpriteAnimator& animator) { (void)animator; }

    // The animator that owns this behaviour, and the object it animates.
    SpriteAnimator& animator() const { return *animator_; }
    SceneObject& object() const;
    template <class T>
    T* get() const;

    // Sets the fields the graph gives; errors name the field.
    std::vector<std::string> setFields(const nlohmann::json& fields);
    void attach(SpriteAnimator* a) { animator_ = a; }

  private:
    SpriteAnimator* animator_ = nullptr;
};

template <class Owner, class T>
struct StateFieldRegistrar {
    StateFieldRegistrar(const char* name, T Owner::*member) {
        Owner::staticClass().addField({name, [member](StateBehaviour& b, const nlohmann::json& j) {
                                           return FieldCodec<T>::read(
                                               static_cast<Owner&>(b).*member, j, FieldContext{});
                                       }});
    }
};

#define LP_STATE_BEHAVIOUR_2(Class, Base)                                            \
  public:                                                                            \
    using Self = Class;                                                              \
    static ::eng::StateBehaviourClass& staticClass() {                               \
        static ::eng::StateBehaviourClass& c =                                       \
            ::eng::StateBehaviourClass::define<Class>(#Class, &Base::staticClass()); \
        return c;                                                                    \
    }                                                                                \
    const ::eng::StateBehaviourClass& behaviourClass() const override {              \
        return staticClass();                                                        \
    }
#define LP_STATE_BEHAVIOUR_1(Class) LP_STATE_BEHAVIOUR_2(Class, ::eng::StateBehaviour)
#define LP_STATE_BEHAVIOUR_PICK(_1, _2, NAME, ...) NAME
// LP_STATE_BEHAVIOUR(Class) or LP_STATE_BEHAVIOUR(Class, Base): first line of the class body.
#define LP_STATE_BEHAVIOUR(...) \
    LP_STATE_BEHAVIOUR_PICK(__VA_ARGS__, LP_STATE_BEHAVIOUR_2, LP_STATE_BEHAVIOUR_1, )(__VA_ARGS__)

// The one line a module's registration function has per state behaviour class.
template <class C>
void registerStateBehaviour() {
    StateBehaviourClass::add(C::staticClass());
}

// A behaviour field that a graph may set by name (same value types as component fields).
#define LP_STATE_FIELD(Type, name, ...)                                           \
    Type name __VA_ARGS__;                                                        \
    static inline const ::eng::StateFieldRegistrar<Self, Type> lp_sfield_##name { \
#name, &Self::name                                                        \
    }

template <class T>
T* StateBehaviour::get() const {
    return object().get<T>();
}

}  // namespace eng

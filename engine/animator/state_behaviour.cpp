/*
 * Looks up state behaviour classes by name and fills a behaviour's fields from graph JSON. Each
 * class points to its base, and setFields() uses that chain to find the reader for a key, then
 * runs it on the object. attach() must come before object(), which goes through the animator
 * pointer.
 */
#include "engine/animator/state_behaviour.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/core/log.h"

namespace eng {
// Pairs with the extern template in the header, so the registry is instantiated in this one place.
template class ClassRegistry<StateBehaviourClass>;

StateBehaviourClass::StateBehaviourClass(std::string name, const StateBehaviourClass* base,
                                         Factory make)
    : name_(std::move(name)), base_(base), make_(std::move(make)) {}

const StateBehaviourClass::Field* StateBehaviourClass::findField(std::string_view name) const {
    // Own fields come before the base's, so a redeclared name hides the inherited one.
    for (const StateBehaviourClass* c = this; c; c = c->base_)
        for (const Field& f : c->fields_)
            if (f.name == name) return &f;
    return nullptr;
}

const StateBehaviourClass* StateBehaviourClass::find(std::string_view name) {
    return ClassRegistry<StateBehaviourClass>::find(name);
}

std::vector<std::string> StateBehaviourClass::names() {
    std::vector<std::string> out;
    // Classes without a factory, such as abstract ones, cannot be created and are left out.
    for (auto& [n, c] : ClassRegistry<StateBehaviourClass>::byName())
        if (c->make_) out.push_back(n);
    return out;
}

void StateBehaviourClass::add(const StateBehaviourClass& c) {
    // The root is never in the table: a graph cannot name the empty base.
    ClassRegistry<StateBehaviourClass>::add(c, &StateBehaviour::staticClass(), "state behaviour");
}

StateBehaviourClass& StateBehaviour::staticClass() {
    // The root is never in the table by name: a graph cannot name the empty base.
    static StateBehaviourClass c("StateBehaviour", nullptr, nullptr);
    return c;
}

SceneObject& StateBehaviour::object() const {
    return animator_->object();
}

std::vector<std::string> StateBehaviour::setFields(const nlohmann::json& fields) {
    std::vector<std::string> errors;
    // Anything but an object sets nothing and reports nothing. Below, a bad key or value adds an
    // error and the remaining fields are still set.
    if (!fields.is_object()) return errors;
    for (auto& [k, v] : fields.items()) {
        const StateBehaviourClass::Field* f = behaviourClass().findField(k);
        if (!f) {
            errors.push_back("no field '" + k + "' in " + behaviourClass().name());
            continue;
        }
        std::string err = f->read(*this, v);
        if (!err.empty()) errors.push_back("field '" + k + "': " + err);
    }
    return errors;
}

}  // namespace eng

/*
 * Maps names to handlers and runs them on request. Both bind overloads store a fresh Binding that
 * replaces the old one whole, so a name holds either a plain or a value handler. Lookups go
 * through find, which drops a binding whose owner has ended. The table belongs to the current
 * EngineContext.
 */
#include "engine/ui/ui_actions.h"

#include <map>
#include <memory>
#include <set>

#include "engine/core/engine_context.h"
#include "engine/core/log.h"

namespace eng {
namespace {

struct Binding {
    UiActions::Action plain;
    UiActions::ValueAction withValue;
    // Needed beside owner because an empty weak_ptr also counts as expired; without the flag,
    // ownerless bindings would look dead at once.
    bool owned = false;
    std::weak_ptr<char> owner;
    bool alive() const { return !owned || !owner.expired(); }
};

struct ActionTable {
    std::map<std::string, Binding> bindings;
    std::set<std::string> reported;
};
std::map<std::string, Binding>& bindings() {
    return EngineContext::current().state<ActionTable>().bindings;
}

std::set<std::string>& reported() {
    return EngineContext::current().state<ActionTable>().reported;
}

Binding makeBinding(const Tracked* owner) {
    Binding b;
    if (owner) {
        b.owned = true;
        b.owner = owner->lifeToken();
    }
    return b;
}

// The live binding of a name; a binding whose owner ended is forgotten.
const Binding* find(const std::string& name) {
    auto it = bindings().find(name);
    if (it == bindings().end()) return nullptr;
    if (!it->second.alive()) {
        bindings().erase(it);
        return nullptr;
    }
    return &it->second;
}

void reportMissing(const std::string& name) {
    // insert reports true only for a new name, so a name stays quiet until clear, even if it is
    // bound and unbound in between.
    if (reported().insert(name).second) log("UiActions: no handler bound to \"" + name + "\"");
}

}  // namespace

void UiActions::bind(const std::string& name, Action fn, const Tracked* owner) {
    Binding b = makeBinding(owner);
    b.plain = std::move(fn);
    bindings()[name] = std::move(b);
}

void UiActions::bind(const std::string& name, ValueAction fn, const Tracked* owner) {
    Binding b = makeBinding(owner);
    b.withValue = std::move(fn);
    bindings()[name] = std::move(b);
}

void UiActions::unbind(const std::string& name) {
    bindings().erase(name);
}

bool UiActions::bound(const std::string& name) {
    return find(name) != nullptr;
}

bool UiActions::invoke(const std::string& name) {
    const Binding* b = find(name);
    // A name bound to a value handler counts as unhandled here, since there is no value to pass.
    if (!b || !b->plain) {
        reportMissing(name);
        return false;
    }
    // A copy: the handler may rebind its own name.
    Action fn = b->plain;
    fn();
    return true;
}

bool UiActions::invoke(const std::string& name, bool value) {
    const Binding* b = find(name);
    if (!b || (!b->plain && !b->withValue)) {
        reportMissing(name);
        return false;
    }
    if (b->withValue) {
        // The copy outlives the map entry, which the handler may replace or unbind while it runs.
        ValueAction fn = b->withValue;
        fn(value);
    } else {
        Action fn = b->plain;
        fn();
    }
    return true;
}

void UiActions::clear() {
    bindings().clear();
    reported().clear();
}

}  // namespace eng

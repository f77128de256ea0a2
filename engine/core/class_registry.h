#pragma once
// A by-name table of classes, shared by the component classes and the state behaviour
// classes. Every class object made lives as long as the program; content finds by name only
// the ones a module's registration function added, so linking a class in registers nothing.
//
// The members are defined here but instantiated once, in the module that owns each table
// (`extern template` next to the class), so every library reaches the same table.

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

template <class Class>
class ClassRegistry {
  public:
    using Table = std::map<std::string, const Class*, std::less<>>;

    // Keeps a class object for the life of the program.
    static Class& keep(std::unique_ptr<Class> c);
    static const Class* find(std::string_view name);
    static const Table& byName();
    // Adds `c` and its bases, up to and without `stopAt`. The same class again does nothing;
    // another class under a taken name stops the program (content would be ambiguous).
    static void add(const Class& c, const Class* stopAt, const char* kind);

  private:
    static std::vector<std::unique_ptr<Class>>& defined();
    static Table& table();
};

template <class Class>
std::vector<std::unique_ptr<Class>>& ClassRegistry<Class>::defined() {
    static std::vector<std::unique_ptr<Class>> d;
    return d;
}

template <class Class>
typename ClassRegistry<Class>::Table& ClassRegistry<Class>::table() {
    static Table t;
    return t;
}

template <class Class>
Class& ClassRegistry<Class>::keep(std::unique_ptr<Class> c) {
    defined().push_back(std::move(c));
    return *defined().back();
}

template <class Class>
const Class* ClassRegistry<Class>::find(std::string_view name) {
    auto it = table().find(name);
    return it == table().end() ? nullptr : it->second;
}

template <class Class>
const typename ClassRegistry<Class>::Table& ClassRegistry<Class>::byName() {
    return table();
}

template <class Class>
void ClassRegistry<Class>::add(const Class& c, const Class* stopAt, const char* kind) {
    for (const Class* k = &c; k && k != stopAt; k = k->base()) {
        auto [it, fresh] = table().emplace(k->name(), k);
        if (!fresh && it->second != k) {
            std::fprintf(stderr, "two %s classes are named %s\n", kind, k->name().c_str());
            std::abort();
        }
    }
}

}  // namespace eng

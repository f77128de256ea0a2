// The field codecs alone: the first byte picks an engine class, the rest is a JSON object of
// field values set on a fresh component of it. A value that reads must also write back and
// read again the same way.

#include <nlohmann/json.hpp>

#include "engine/core/fields.h"
#include "engine/levels/recipe.h"
#include "tests/fuzz/engine_classes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::registerEngineClasses();
    if (size < 1) return 0;
    static const auto classes = [] {
        std::vector<const eng::ComponentClass*> made;
        for (const auto* c : eng::ComponentClass::all())
            if (c->create()) made.push_back(c);
        return made;
    }();
    const eng::ComponentClass* cls = classes[data[0] % classes.size()];
    auto json = nlohmann::json::parse(fuzz::text(data + 1, size - 1), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return 0;
    auto component = cls->create();
    eng::FieldContext none;
    if (eng::applyFields(*component, json, none, "fuzz").empty()) {
        cls->forEachField([&](const eng::FieldInfo& f) {
            if (!f.write || !f.read) return;
            nlohmann::json written = f.write(*component);
            auto again = cls->create();
            if (std::string e = f.read(*again, written, none); !e.empty()) {
                std::fprintf(stderr, "%s.%s: %s reads back as: %s\n", cls->name().c_str(),
                             f.name.c_str(), written.dump().c_str(), e.c_str());
                std::abort();
            }
        });
    }
    eng::Log::clear();
    return 0;
}

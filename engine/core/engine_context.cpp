#include "engine/core/engine_context.h"

namespace eng {
namespace {
EngineContext* g_context = nullptr;
size_t g_slotCount = 0;
}  // namespace

EngineContext::EngineContext() : previous_(g_context) {
    g_context = this;
}

EngineContext::~EngineContext() {
    // A slot's state may reach other slots while it ends (or even make one again): this
    // context answers until the last is gone.
    EngineContext* outer = g_context == this ? previous_ : g_context;
    g_context = this;
    while (!made_.empty()) {
        const size_t id = made_.back();
        made_.pop_back();
        Slot s = slots_[id];
        slots_[id] = {};
        s.destroy(s.object);
    }
    g_context = outer;
}

EngineContext& EngineContext::current() {
    if (!g_context) {
        // The process-wide one, for code that runs before (or without) a program's own.
        static EngineContext whole;
        if (!g_context) g_context = &whole;
    }
    return *g_context;
}

size_t EngineContext::newSlotId() {
    return g_slotCount++;
}

void* EngineContext::fill(size_t id, void* object, void (*destroy)(void*)) {
    if (slots_.size() <= id) slots_.resize(id + 1);
    slots_[id] = {object, destroy};
    made_.push_back(id);
    return object;
}

}  // namespace eng

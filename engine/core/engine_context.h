#pragma once
// The state of one run of the engine: the log's lines, the layer table, input, audio, the
// preferences store, atlases, textures, fonts, interface actions, recipes, the map builder's
// content root and tile sprites, and the game's own run state. Each module keeps its state in a
// slot here, made the first time it is asked for; the module's usual accessors
// (`Input::get()`, `Log::lines()`, ...) read the current context, so callers never see it.
//
// Programs make one at boot and keep it for the run; a test makes a fresh one, which is a fresh
// run: nothing of the previous test's state shows through. While a context lives it is the
// current one; when it ends, the one it replaced is current again. Without any, a context for
// the whole process serves. Class registries stay process-wide: they describe the program,
// not a run.
//
// Slots end in the reverse order they were made, so state made from other state (a recipe's
// sprites from an atlas, an atlas from a texture) goes first.

#include <cstddef>
#include <vector>

namespace eng {

class EngineContext {
  public:
    EngineContext();
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    static EngineContext& current();

    // The slot of type T, made (default-constructed) on first use.
    template <class T>
    T& state() {
        static const size_t id = newSlotId();
        if (id < slots_.size() && slots_[id].object) return *static_cast<T*>(slots_[id].object);
        return *static_cast<T*>(fill(id, new T(), [](void* p) { delete static_cast<T*>(p); }));
    }

  private:
    struct Slot {
        void* object = nullptr;
        void (*destroy)(void*) = nullptr;
    };
    static size_t newSlotId();
    void* fill(size_t id, void* object, void (*destroy)(void*));

    std::vector<Slot> slots_;
    std::vector<size_t> made_;  // slot ids in the order they were made
    EngineContext* previous_ = nullptr;
};

}  // namespace eng

#pragma once
// Click handlers by name. Content names a handler in a button's `onClick` or a toggle's
// `onValueChanged` ("GUIInGame.ButtonPause"); game code binds the names it serves:
//
//     eng::UiActions::bind("GUIInGame.ButtonPause", [this] { ButtonPause(); }, this);
//
// Binding a name again replaces its handler (the next scene's interface takes over). A handler
// bound with an owner is dropped once the owner is destroyed, so a click never calls into an
// ended component. A name with no handler logs one line, once.

#include <functional>
#include <string>

#include "engine/core/tracked.h"

namespace eng {

class UiActions {
  public:
    using Action = std::function<void()>;
    using ValueAction = std::function<void(bool)>;

    static void bind(const std::string& name, Action fn, const Tracked* owner = nullptr);
    static void bind(const std::string& name, ValueAction fn, const Tracked* owner = nullptr);
    static void unbind(const std::string& name);
    static bool bound(const std::string& name);
    // Runs the handler of `name`; false when there is none. A toggle's value reaches a value
    // handler; a plain handler bound to a toggle's name runs without it.
    static bool invoke(const std::string& name);
    static bool invoke(const std::string& name, bool value);
    static void clear();  // every binding and the once-only log memory (tests)
};

}  // namespace eng

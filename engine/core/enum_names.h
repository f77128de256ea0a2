#pragma once
// Names for enum values, so content and state dumps can spell enums by name.

#include <span>

namespace eng {

// LP_ENUM_NAMES(GemBehaviour::ITEM_TYPE, "NONE", "COIN", ...): names by value from 0 upward.
// Use it at namespace scope next to the enum (the names are found by argument lookup).
// The enum's own name comes along (lpEnumTypeName), so a level editor can list its values.
#define LP_ENUM_NAMES(E, ...)                                             \
    [[maybe_unused]] inline std::span<const char* const> lpEnumNames(E) { \
        static constexpr const char* names[] = {__VA_ARGS__};             \
        return names;                                                     \
    }                                                                     \
    [[maybe_unused]] inline const char* lpEnumTypeName(E) {               \
        return #E;                                                        \
    }

template <class E>
concept NamedEnum = requires(E e) {
    lpEnumNames(e);
};

}  // namespace eng

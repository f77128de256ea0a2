#pragma once
// Integer additions of the saved values wrap in 32-bit two's complement, as the stored integers
// are 32-bit; doing it through unsigned arithmetic keeps it well defined.

#include <cstdint>

inline int wrappingAdd(int a, int b) {
    return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

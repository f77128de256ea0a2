#pragma once
// The one seedable random generator of the game. A float range includes both ends; an integer
// range excludes its upper end, as the game's logic expects.

#include <cstdint>
#include <random>

namespace eng {

class Random {
  public:
    static void seed(uint64_t s) { engine().seed(s); }
    // a <= result <= b
    static float range(float a, float b) {
        if (a == b) return a;
        std::uniform_real_distribution<double> d(0.0, 1.0);
        // Map [0,1) onto [0,1] by drawing 2^24+1 equally likely steps, so b itself can come up.
        constexpr uint32_t kSteps = 1u << 24;
        std::uniform_int_distribution<uint32_t> step(0, kSteps);
        return a + (b - a) * (static_cast<float>(step(engine())) / kSteps);
    }
    // a <= result < b; returns a when the range is empty.
    static int range(int a, int b) {
        if (b <= a) return a;
        std::uniform_int_distribution<int> d(a, b - 1);
        return d(engine());
    }
    static float value() { return range(0.f, 1.f); }

  private:
    static std::mt19937_64& engine() {
        static std::mt19937_64 e(12345);
        return e;
    }
};

}  // namespace eng

#include "platform/random/Random.h"

#include <algorithm>

namespace platform {

namespace {
std::mt19937& Gen() {
    static std::mt19937 gen(12345u);
    return gen;
}
}  // namespace

namespace Random {
void InitState(uint32_t seed) { Gen().seed(seed); }

float Range(float min, float max) {
    if (min > max) std::swap(min, max);
    // 24 random bits give every float step in [0, 1] including both ends.
    uint32_t bits = Gen()() >> 8;
    float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * t;
}

int Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(Gen());
}

float value() { return Range(0.0f, 1.0f); }
std::mt19937& Generator() { return Gen(); }
}  // namespace Random

}  // namespace platform

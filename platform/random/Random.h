#pragma once
// The engine's random source: one seedable generator shared by the game.

#include <cstdint>
#include <random>

namespace platform {

namespace Random {
void InitState(uint32_t seed);
// Uniform in [min, max] (closed); the bounds may come in either order.
float Range(float min, float max);
// Uniform in [min, max) (half-open); returns min when the range is empty.
int Range(int min, int max);
float value();  // [0, 1]
std::mt19937& Generator();
}  // namespace Random

}  // namespace platform

#pragma once
// A shuffled copy of an array, keyed by draws from the engine's random source.

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/random/Random.h"

class ArrayUtil {
public:
    // Each element gets a key in [0, 10]; the copy is sorted by key, equal keys keeping their order.
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& array) {
        std::vector<std::pair<float, size_t>> keyed;
        keyed.reserve(array.size());
        for (size_t i = 0; i < array.size(); ++i) keyed.emplace_back(platform::Random::Range(0.0f, 10.0f), i);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> shuffled;
        shuffled.reserve(array.size());
        for (const auto& k : keyed) shuffled.push_back(array[k.second]);
        return shuffled;
    }
};

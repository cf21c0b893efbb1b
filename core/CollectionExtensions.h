#pragma once
// In-place shuffle of a list on the engine's integer draw.

#include <utility>
#include <vector>

#include "platform/random/Random.h"

class CollectionExtensions {
public:
    // Forward Fisher-Yates; no draw for fewer than two elements.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count - 1; ++i) {
            const int j = platform::Random::Range(i, count);
            if (j == i) continue;
            T kept = std::move(list[static_cast<size_t>(i)]);
            list[static_cast<size_t>(i)] = std::move(list[static_cast<size_t>(j)]);
            list[static_cast<size_t>(j)] = std::move(kept);
        }
    }
};

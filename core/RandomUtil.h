#pragma once
// Random numbers, letters and picks with exclusions on one shared generator, created on first use.
// RandomFloatInRange draws from the engine's random source instead.

#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <utility>

class RandomUtil {
public:
    // A new shared generator with a system-chosen seed.
    static void InitRandom();
    // A new shared generator with a fixed seed, for reproducible runs (tests, the play harness).
    static void InitRandom(uint32_t seed);

    // 'a' to 'z'.
    static char RandomLetter();
    // `exclude` holds alphabet positions (0 = 'a'); upper case in half the draws with includeUpper.
    // Throws std::out_of_range when every letter is excluded.
    static char RandomLetterExcluding(const std::set<int>& exclude, bool includeUpper);
    // Both ends included.
    static float RandomFloatInRange(float start, float end);
    // `end` excluded; `start` when the two are equal; throws std::out_of_range when start > end.
    static int RandomIntInRange(int start, int end);
    // Uniform over [start, end) without the excluded values; throws std::out_of_range when none is left.
    static int RandomIntInRangeExcluding(int start, int end, const std::set<int>& exclude);

    // The k-th value of an enumeration numbered from 0 without gaps, k uniform in [0, maxValue).
    template <class T>
    static T RandomEnumValueRange(int maxValue) {
        return static_cast<T>(RandomIntInRange(0, maxValue));
    }

    // Forward Fisher-Yates in place; no draw for fewer than two elements.
    template <class Container>
    static void ShuffleArray(Container& array) {
        const int n = static_cast<int>(std::size(array));
        for (int i = 0; i < n - 1; ++i) {
            const int j = RandomIntInRange(i, n);
            using std::swap;
            swap(array[static_cast<size_t>(i)], array[static_cast<size_t>(j)]);
        }
    }

    // Both random sources as they are when made, put back when it goes: work done only to learn something
    // (a build out of sight) leaves the run's draws as they were.
    class KeptDraws {
    public:
        KeptDraws();
        ~KeptDraws();
        KeptDraws(const KeptDraws&) = delete;
        KeptDraws& operator=(const KeptDraws&) = delete;

    private:
        std::mt19937 shared_;
        std::mt19937 engine_;
    };

private:
    static std::mt19937& Generator();
    static inline std::optional<std::mt19937> r;
};

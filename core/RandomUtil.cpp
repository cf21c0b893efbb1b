// The shared generator and the picks that use it.

#include "core/RandomUtil.h"

#include <cctype>
#include <vector>

#include "platform/random/Random.h"

void RandomUtil::InitRandom() {
    std::random_device device;
    // Replaces a generator that already exists, so its sequence ends here.
    r.emplace(device());
}

void RandomUtil::InitRandom(uint32_t seed) { r.emplace(seed); }

std::mt19937& RandomUtil::Generator() {
    // Without an earlier InitRandom call the first draw picks a system seed, so a reproducible run
    // must set its seed before that.
    if (!r) InitRandom();
    return *r;
}

// Copies the full state of both generators. Generator() creates the shared one if needed, so there
// is a state to copy.
RandomUtil::KeptDraws::KeptDraws() : shared_(Generator()), engine_(platform::Random::Generator()) {}

RandomUtil::KeptDraws::~KeptDraws() {
    Generator() = shared_;
    platform::Random::Generator() = engine_;
}

char RandomUtil::RandomLetter() { return static_cast<char>('a' + RandomIntInRange(0, 26)); }

char RandomUtil::RandomLetterExcluding(const std::set<int>& exclude, bool includeUpper) {
    const int position = RandomIntInRangeExcluding(0, 26, exclude);
    char letter = static_cast<char>('a' + position);
    // The case costs a second draw only with includeUpper, so the flag changes what later draws
    // return under a fixed seed.
    if (includeUpper && RandomIntInRange(0, 2) == 0) {
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    }
    return letter;
}

float RandomUtil::RandomFloatInRange(float start, float end) { return platform::Random::Range(start, end); }

int RandomUtil::RandomIntInRange(int start, int end) {
    if (start > end) throw std::out_of_range("RandomIntInRange: start is greater than end");
    std::mt19937& generator = Generator();
    // Equal bounds use up no draw.
    if (start == end) return start;
    // The distribution includes both its ends, hence end - 1: 0 and 26 give 0 to 25.
    return std::uniform_int_distribution<int>(start, end - 1)(generator);
}

int RandomUtil::RandomIntInRangeExcluding(int start, int end, const std::set<int>& exclude) {
    Generator();
    std::vector<int> candidates;
    // Lists the allowed values and draws one index, with no retries: 0 to 5 without 1 and 3 leaves
    // 0, 2, 4, and index 2 gives 4.
    for (int v = start; v < end; ++v) {
        if (!exclude.contains(v)) candidates.push_back(v);
    }
    if (candidates.empty()) throw std::out_of_range("RandomIntInRangeExcluding: every value is excluded");
    return candidates[static_cast<size_t>(RandomIntInRange(0, static_cast<int>(candidates.size())))];
}

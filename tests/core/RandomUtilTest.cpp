// Random ranges, picks with exclusions and shuffles, on seeded generators.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/ArrayUtil.h"
#include "core/CollectionExtensions.h"
#include "core/Constants.h"
#include "core/RandomUtil.h"
#include "platform/random/Random.h"

namespace {

// Both generators are seeded before each test, so a run draws the same numbers as the one before
// it and the checks on spread and coverage give a repeatable result.
class RandomUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        RandomUtil::InitRandom(42);
        platform::Random::InitState(42);
    }
};

// Equal bounds are a special case: {5, 5} yields 5 although the top is otherwise left out, as {3,
// 6} never yields 6. Only a start above the end throws.
TEST_F(RandomUtilTest, IntRangesExcludeTheTop) {
    struct Case {
        int start, end;
        std::set<int> allowed;
    };
    const Case cases[] = {
        {0, 1, {0}},
        {5, 5, {5}},
        {-2, 1, {-2, -1, 0}},
        {3, 6, {3, 4, 5}},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        // Comparing whole sets catches a value outside the range as well as one that never comes.
        // With at most three allowed values, 300 draws make a missing one practically impossible.
        for (int i = 0; i < 300; ++i) seen.insert(RandomUtil::RandomIntInRange(c.start, c.end));
        EXPECT_EQ(seen, c.allowed) << c.start << ".." << c.end;
    }
    EXPECT_THROW(RandomUtil::RandomIntInRange(4, 3), std::out_of_range);
}

TEST_F(RandomUtilTest, FloatRangeIncludesBothEnds) {
    for (int i = 0; i < 2000; ++i) {
        float v = RandomUtil::RandomFloatInRange(2.0f, 3.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 3.0f);
    }
    EXPECT_EQ(RandomUtil::RandomFloatInRange(1.5f, 1.5f), 1.5f);
}

TEST_F(RandomUtilTest, ExclusionsLeaveAnEvenSpreadOverTheRest) {
    std::map<int, int> counts;
    const int draws = 9000;
    // Of the three exclusions only 3 lies in 0..9. 42 and -1 must be ignored rather than shrink
    // the pool, which leaves 10 - 1 = 9 values.
    for (int i = 0; i < draws; ++i) ++counts[RandomUtil::RandomIntInRangeExcluding(0, 10, {3, 42, -1})];
    EXPECT_EQ(counts.size(), 9u);
    EXPECT_EQ(counts.count(3), 0u);
    EXPECT_EQ(counts.count(10), 0u);
    for (auto [value, n] : counts) {
        // Each value is expected 9000 / 9 = 1000 times, with a standard deviation near 30, so 150
        // is about five of them. Replacing an excluded 3 by its neighbour would give 4 about 2000
        // hits and fail here.
        EXPECT_NEAR(n, draws / 9, 150) << value;
    }
    EXPECT_THROW(RandomUtil::RandomIntInRangeExcluding(0, 3, {0, 1, 2}), std::out_of_range);
    // An empty range throws here even with nothing excluded, unlike RandomIntInRange, which
    // returns the bound when both are equal.
    EXPECT_THROW(RandomUtil::RandomIntInRangeExcluding(2, 2, {}), std::out_of_range);
}

TEST_F(RandomUtilTest, LettersStayInTheAlphabet) {
    for (int i = 0; i < 500; ++i) {
        char c = RandomUtil::RandomLetter();
        ASSERT_TRUE(c >= 'a' && c <= 'z') << c;
    }
    // Exclusions are zero-based positions in the alphabet, not character codes: leaving out all
    // but 10 leaves 'k'.
    std::set<int> allButK;
    for (int p = 0; p < 26; ++p)
        if (p != 10) allButK.insert(p);
    std::set<char> lowerOnly, bothCases;
    for (int i = 0; i < 200; ++i) {
        lowerOnly.insert(RandomUtil::RandomLetterExcluding(allButK, false));
        // The flag lets upper case in as well. One position covers both cases of its letter, so
        // excluding all 26 leaves nothing even with the flag set.
        bothCases.insert(RandomUtil::RandomLetterExcluding(allButK, true));
    }
    EXPECT_EQ(lowerOnly, std::set<char>{'k'});
    EXPECT_EQ(bothCases, (std::set<char>{'k', 'K'}));
    allButK.insert(10);
    EXPECT_THROW(RandomUtil::RandomLetterExcluding(allButK, true), std::out_of_range);
}

TEST_F(RandomUtilTest, EnumValueRangeOnlyYieldsTheFirstValues) {
    std::set<Constants::GAME_CATEGORIES> seen;
    // The argument is a count of values. Another category turning up, or one of the three staying
    // away, makes the sets differ.
    for (int i = 0; i < 300; ++i)
        seen.insert(RandomUtil::RandomEnumValueRange<Constants::GAME_CATEGORIES>(3));
    EXPECT_EQ(seen, (std::set<Constants::GAME_CATEGORIES>{Constants::GAME_CATEGORIES::READING,
                                                          Constants::GAME_CATEGORIES::MATH,
                                                          Constants::GAME_CATEGORIES::MISC}));
}

TEST_F(RandomUtilTest, SameSeedGivesTheSameSequence) {
    std::vector<int> first, second;
    RandomUtil::InitRandom(7);
    for (int i = 0; i < 20; ++i) first.push_back(RandomUtil::RandomIntInRange(0, 1000));
    // Seeding again in mid-stream must restart the sequence, whatever was drawn before.
    RandomUtil::InitRandom(7);
    for (int i = 0; i < 20; ++i) second.push_back(RandomUtil::RandomIntInRange(0, 1000));
    EXPECT_EQ(first, second);
}

TEST_F(RandomUtilTest, ShufflesKeepTheElementsAndMoveThem) {
    const std::vector<std::string> original{"a", "b", "b", "c", "d", "e", "f", "g"};
    // Takes its vector by value, so sorting leaves the caller's order alone. The repeated "b" in
    // the data exposes a shuffle that loses or doubles an element.
    auto sorted = [](std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    // One shuffle may by chance give back the starting order, so each flag only needs a single
    // change in ten rounds.
    bool arrayMoved = false, copyMoved = false, listMoved = false;
    for (int round = 0; round < 10; ++round) {
        std::vector<std::string> inPlace = original;
        RandomUtil::ShuffleArray(inPlace);
        EXPECT_EQ(sorted(inPlace), sorted(original));
        arrayMoved |= inPlace != original;

        std::vector<std::string> argument = original;
        std::vector<std::string> copy = ArrayUtil::Shuffle(argument);
        EXPECT_EQ(argument, original);  // the argument keeps its order
        EXPECT_EQ(sorted(copy), sorted(original));
        copyMoved |= copy != original;

        std::vector<std::string> list = original;
        CollectionExtensions::Shuffle(list);
        EXPECT_EQ(sorted(list), sorted(original));
        listMoved |= list != original;
    }
    EXPECT_TRUE(arrayMoved);
    EXPECT_TRUE(copyMoved);
    EXPECT_TRUE(listMoved);
}

// A draw made by a shuffle would shift the sequence. Each generator's first value after seed 9 is
// recorded, then the seed is set again, the trivial shuffles run, and the next value must still be
// that first one.
TEST_F(RandomUtilTest, ShufflesOfNoneOrOneElementMakeNoDraw) {
    auto nextShared = [] {
        RandomUtil::InitRandom(9);
        return RandomUtil::RandomIntInRange(0, 1 << 30);
    };
    auto nextEngine = [] {
        platform::Random::InitState(9);
        return platform::Random::Range(0, 1 << 30);
    };
    const int sharedFirst = nextShared();
    const int engineFirst = nextEngine();

    std::vector<int> empty, one{5};
    RandomUtil::InitRandom(9);
    RandomUtil::ShuffleArray(empty);
    RandomUtil::ShuffleArray(one);
    EXPECT_EQ(RandomUtil::RandomIntInRange(0, 1 << 30), sharedFirst);

    platform::Random::InitState(9);
    CollectionExtensions::Shuffle(empty);
    CollectionExtensions::Shuffle(one);
    EXPECT_EQ(platform::Random::Range(0, 1 << 30), engineFirst);
    EXPECT_EQ(one, std::vector<int>{5});
    EXPECT_TRUE(ArrayUtil::Shuffle(empty).empty());
}

}  // namespace

/*
 * Seeds the static generator and checks over 20000 draws that integer ranges leave out their upper
 * bound and float ranges stay within both bounds, then reseeds to show that equal seeds repeat a
 * value.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/random/Random.h"

using namespace platform;

TEST(Random, RangesAndSeeding) {
    Random::InitState(42);
    std::set<int> ints;
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 20000; ++i) {
        int v = Random::Range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        ints.insert(v);
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        sawMin |= f < -0.999f;
        sawMax |= f > 0.999f;
    }
    // All of 2, 3 and 4 must have come up.
    EXPECT_EQ(ints.size(), 3u);
    EXPECT_TRUE(sawMin && sawMax);
    EXPECT_EQ(Random::Range(3, 3), 3);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(Random::Range(3, 1), 3);
    Random::InitState(9);
    float a = Random::Range(0.0f, 10.0f);
    Random::InitState(9);
    EXPECT_EQ(a, Random::Range(0.0f, 10.0f));
}
